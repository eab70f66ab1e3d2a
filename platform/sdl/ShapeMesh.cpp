/*
 * Builds each shape as a plain triangle list whose alpha drops to 0 across the soft edge. Convex
 * shapes go through AddConvex, while rings and polylines lay three bands side by side themselves.
 * A static builder returns the finished mesh; ApplyFill then cuts it in place through
 * ClipHalfPlane, so it runs last and takes the rect the shape was built over. Vertices are never
 * shared between triangles, and code that edits the list must keep its groups of three whole.
 */
#include "platform/sdl/ShapeMesh.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

using engine::Vec2;
constexpr float kPi = 3.14159265358979f;

Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }

MeshVertex V(Vec2 p, float alpha) { return {p.x, p.y, 0, 0, alpha}; }

MeshVertex Lerp(const MeshVertex& a, const MeshVertex& b, float t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.u + (b.u - a.u) * t, a.v + (b.v - a.v) * t,
          a.alpha + (b.alpha - a.alpha) * t};
}

}  // namespace

// A chord spanning the angle step lies radius * (1 - cos(step / 2)) inside the arc at its middle;
// setting that to 0.25 and solving for step gives the formula. Radius 100 gives a step of about
// 0.141 and so 45 segments. The cap of 512 takes over at very large radii, where the gap may
// exceed a quarter pixel.
int ShapeMesh::CircleSegments(float radiusPixels) {
  // Written as a negated test so that NaN also ends here, before the acos and the cast to int.
  if (!(radiusPixels > 1.f)) return 12;
  const float step = 2.f * std::acos(std::max(-1.f, 1.f - 0.25f / radiusPixels));
  // For a huge radius the step can round to 0; the floor of 1e-3 keeps the division finite.
  const int n = static_cast<int>(std::ceil(2.f * kPi / std::max(step, 1e-3f)));
  return std::clamp(n, 12, 512);
}

void ShapeMesh::Append(const ShapeMesh& other) {
  triangles.insert(triangles.end(), other.triangles.begin(), other.triangles.end());
}

void ShapeMesh::AddTriangle(const MeshVertex& a, const MeshVertex& b, const MeshVertex& c) {
  triangles.push_back(a);
  triangles.push_back(b);
  triangles.push_back(c);
}

// Draws a fan from the average of the inset points at full alpha, then a quad per edge fading from
// the inset to the outset outline. The true outline therefore lies at half coverage. `normals`
// needs one entry per outline point. With zero feather both outlines coincide and the fading quads
// are skipped.
void ShapeMesh::AddConvex(const std::vector<Vec2>& outline, const std::vector<Vec2>& normals, Vec2 feather) {
  const std::size_t n = outline.size();
  if (n < 3) return;
  std::vector<Vec2> inner(n), outer(n);
  Vec2 centre{};
  for (std::size_t i = 0; i < n; ++i) {
    const Vec2 off = Mul(normals[i], feather);
    inner[i] = outline[i] - off;
    outer[i] = outline[i] + off;
    centre = centre + inner[i];
  }
  centre = centre / static_cast<float>(n);
  const bool soft = feather.x != 0 || feather.y != 0;
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t j = (i + 1) % n;
    AddTriangle(V(centre, 1), V(inner[i], 1), V(inner[j], 1));
    if (!soft) continue;
    AddTriangle(V(inner[i], 1), V(outer[i], 0), V(outer[j], 0));
    AddTriangle(V(inner[i], 1), V(outer[j], 0), V(inner[j], 1));
  }
}

ShapeMesh ShapeMesh::Rectangle(engine::Rect r, Vec2 feather) {
  ShapeMesh m;
  // Corner normals are (±1, ±1) rather than unit length, so both sides meeting at a corner move by
  // the full feather on their own axis.
  m.AddConvex({{r.xMin(), r.yMin()}, {r.xMax(), r.yMin()}, {r.xMax(), r.yMax()}, {r.xMin(), r.yMax()}},
              {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}, feather);
  return m;
}

ShapeMesh ShapeMesh::RoundedRectangle(engine::Rect r, float radius, Vec2 feather, float pixelsPerUnit) {
  // Limits the radius to half the shorter side so corner arcs cannot overlap: a 100 by 40 rect
  // with radius 30 gets 20.
  radius = std::min(radius, std::min(r.width, r.height) / 2);
  if (!(radius > 0)) return Rectangle(r, feather);
  // A radius of 10 pixels gives 15 segments for the circle, so 3 per corner; very small corners
  // still get 2.
  const int perCorner = std::max(2, CircleSegments(radius * pixelsPerUnit) / 4);
  const Vec2 centres[4] = {{r.xMax() - radius, r.yMin() + radius},
                           {r.xMax() - radius, r.yMax() - radius},
                           {r.xMin() + radius, r.yMax() - radius},
                           {r.xMin() + radius, r.yMin() + radius}};
  std::vector<Vec2> outline, normals;
  for (int c = 0; c < 4; ++c) {
    const float start = -kPi / 2 + static_cast<float>(c) * kPi / 2;  // lower-right corner first
    // Both ends of the quarter arc are included, because the straight sides are simply the edges
    // from one corner's last point to the next corner's first.
    for (int k = 0; k <= perCorner; ++k) {
      const float a = start + (kPi / 2) * static_cast<float>(k) / static_cast<float>(perCorner);
      const Vec2 d{std::cos(a), std::sin(a)};
      outline.push_back(centres[c] + d * radius);
      normals.push_back(d);
    }
  }
  ShapeMesh m;
  m.AddConvex(outline, normals, feather);
  return m;
}

ShapeMesh ShapeMesh::Circle(Vec2 centre, float radius, Vec2 feather, float pixelsPerUnit) {
  ShapeMesh m;
  if (!(radius > 0)) return m;
  const int n = CircleSegments(radius * pixelsPerUnit);
  std::vector<Vec2> outline, normals;
  outline.reserve(static_cast<std::size_t>(n));
  normals.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
    const Vec2 d{std::cos(a), std::sin(a)};
    outline.push_back(centre + d * radius);
    normals.push_back(d);
  }
  m.AddConvex(outline, normals, feather);
  return m;
}

ShapeMesh ShapeMesh::Ring(Vec2 centre, float outer, float inner, Vec2 feather, float pixelsPerUnit) {
  inner = std::max(0.f, inner);
  if (!(inner > 0)) return Circle(centre, outer, feather, pixelsPerUnit);
  ShapeMesh m;
  // A ring with no thickness yields an empty mesh.
  if (!(outer > inner)) return m;
  const int n = CircleSegments(outer * pixelsPerUnit);
  // Four circles per angle: outside the outer edge, inside it, outside the inner edge, inside it.
  auto ringAt = [&](int i, Vec2 out[4]) {
    // The modulo makes step n use exactly the angle of step 0, so the last segment closes on the
    // first without a rounding gap.
    const float a = 2 * kPi * static_cast<float>(i % n) / static_cast<float>(n);
    const Vec2 d{std::cos(a), std::sin(a)};
    const Vec2 f = Mul(d, feather);
    Vec2 outerIn = centre + d * outer - f;
    Vec2 innerOut = centre + d * inner + f;
    // In a ring thinner than a pixel the two full-alpha circles would cross. With outer 10, inner
    // 9.5 and half-pixel feathers they would lie at 9.5 and 10, so both are put on the midline at
    // 9.75.
    if ((outer - inner) * pixelsPerUnit < 1.f) outerIn = innerOut = centre + d * ((outer + inner) / 2);
    out[0] = centre + d * outer + f;
    out[1] = outerIn;
    out[2] = innerOut;
    out[3] = centre + d * inner - f;
  };
  const float alphas[4] = {0, 1, 1, 0};
  Vec2 a[4], b[4];
  ringAt(0, a);
  for (int i = 1; i <= n; ++i) {
    ringAt(i, b);
    for (int band = 0; band < 3; ++band) {
      m.AddTriangle(V(a[band], alphas[band]), V(b[band], alphas[band]), V(b[band + 1], alphas[band + 1]));
      m.AddTriangle(V(a[band], alphas[band]), V(b[band + 1], alphas[band + 1]), V(a[band + 1], alphas[band + 1]));
    }
    std::copy(b, b + 4, a);
  }
  return m;
}

ShapeMesh ShapeMesh::TexturedQuad(engine::Rect r, engine::Rect uv) {
  // Four triangles around the centre rather than two: SDL's software renderer takes a two-triangle
  // rectangle for a plain copy and loses the rotation of its texture coordinates.
  ShapeMesh m;
  // Position y grows upwards but v grows downwards, so the lower corners take v1 and the upper
  // ones v0.
  const float u0 = uv.x, u1 = uv.x + uv.width, v0 = uv.y, v1 = uv.y + uv.height;
  const MeshVertex ll{r.xMin(), r.yMin(), u0, v1, 1}, lr{r.xMax(), r.yMin(), u1, v1, 1};
  const MeshVertex ur{r.xMax(), r.yMax(), u1, v0, 1}, ul{r.xMin(), r.yMax(), u0, v0, 1};
  const MeshVertex c{r.center().x, r.center().y, (u0 + u1) / 2, (v0 + v1) / 2, 1};
  m.AddTriangle(c, ll, lr);
  m.AddTriangle(c, lr, ur);
  m.AddTriangle(c, ur, ul);
  m.AddTriangle(c, ul, ll);
  return m;
}

// Compares with the last point kept, not the last one read, so tiny steps add up: x = 0, 0.006,
// 0.012 keeps 0 and 0.012. Polyline relies on the gap when it divides by the segment length.
std::vector<Vec2> ShapeMesh::DistinctPoints(const std::vector<Vec2>& input) {
  std::vector<Vec2> points;
  for (Vec2 p : input)
    if (points.empty() || Vec2::Distance(points.back(), p) > 0.01f) points.push_back(p);
  return points;
}

ShapeMesh ShapeMesh::Polyline(const std::vector<Vec2>& input, float width, bool roundPoints) {
  ShapeMesh m;
  if (input.size() < 2 || !(width > 0)) return m;
  const std::vector<Vec2> points = DistinctPoints(input);
  // Below one pixel of width the two inner offsets would swap sides. At half = 0.5 the offsets are
  // -1, 0, 0, 1, so the thinnest line is two soft ramps meeting in the middle.
  const float half = std::max(width / 2, 0.5f);
  const Vec2 pixel{0.5f, 0.5f};
  // Segments as strips with soft long sides; discs at every point make the joins and caps round.
  const float offsets[4] = {-half - 0.5f, -half + 0.5f, half - 0.5f, half + 0.5f};
  const float alphas[4] = {0, 1, 1, 0};
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    const Vec2 p0 = points[i], p1 = points[i + 1];
    const Vec2 d = (p1 - p0) / Vec2::Distance(p0, p1);
    const Vec2 n{-d.y, d.x};
    for (int band = 0; band < 3; ++band) {
      const Vec2 a = p0 + n * offsets[band], b = p1 + n * offsets[band];
      const Vec2 c = p1 + n * offsets[band + 1], e = p0 + n * offsets[band + 1];
      m.AddTriangle(V(a, alphas[band]), V(b, alphas[band]), V(c, alphas[band + 1]));
      m.AddTriangle(V(a, alphas[band]), V(c, alphas[band + 1]), V(e, alphas[band + 1]));
    }
  }
  // If all the input points coincide, one point remains: there are no strips, and this disc is all
  // that is drawn.
  if (roundPoints)
    for (Vec2 p : points) m.Append(Circle(p, half, pixel, 1.f));
  return m;
}

// Handles each triangle separately: wholly inside is copied, wholly outside is dropped, and a
// crossed one is cut to a polygon and fanned back into triangles. Vertices on the line count as
// inside.
void ShapeMesh::ClipHalfPlane(float a, float b, float c) {
  std::vector<MeshVertex> out;
  out.reserve(triangles.size());
  for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
    const MeshVertex* tri = &triangles[t];
    float d[3];
    int inside = 0;
    for (int k = 0; k < 3; ++k) {
      d[k] = a * tri[k].x + b * tri[k].y + c;
      inside += d[k] >= 0;
    }
    if (inside == 3) {
      out.insert(out.end(), tri, tri + 3);
      continue;
    }
    if (inside == 0) continue;
    // Four entries suffice: one vertex inside plus two crossings makes 3, two inside plus two
    // crossings makes 4.
    MeshVertex poly[4];
    int count = 0;
    for (int k = 0; k < 3; ++k) {
      const int j = (k + 1) % 3;
      if (d[k] >= 0) poly[count++] = tri[k];
      // The signs differ here, so the divisor cannot be zero. Distances 3 and -1 give t = 3 / 4,
      // three quarters of the way to the next vertex.
      if ((d[k] >= 0) != (d[j] >= 0)) poly[count++] = Lerp(tri[k], tri[j], d[k] / (d[k] - d[j]));
    }
    for (int k = 1; k + 1 < count; ++k) {
      out.push_back(poly[0]);
      out.push_back(poly[k]);
      out.push_back(poly[k + 1]);
    }
  }
  triangles = std::move(out);
}

void ShapeMesh::ApplyFill(engine::FillMethod method, float amount, bool clockwise, engine::Rect r) {
  using engine::FillMethod;
  if (method == FillMethod::None || amount >= 1.f) return;
  // A NaN amount fails this test too and empties the mesh; the size checks also protect the
  // divisions by width and height below.
  if (!(amount > 0.f) || !(r.width > 0) || !(r.height > 0)) {
    triangles.clear();
    return;
  }
  switch (method) {
    case FillMethod::Horizontal:
      // Keeps x up to the fill edge: xMin 10, width 200 and amount 0.25 keep x <= 60.
      ClipHalfPlane(-1, 0, r.xMin() + amount * r.width);
      return;
    case FillMethod::Vertical:
      ClipHalfPlane(0, -1, r.yMin() + amount * r.height);
      return;
    case FillMethod::Radial360: {
      // Angles in the rect's normalised space, from twelve o'clock; sectors of at most a quarter
      // turn are each the meeting of two half-planes through the centre.
      const Vec2 c = r.center();
      const float span = 2 * kPi * amount;
      // Angles grow counter-clockwise, so a clockwise fill starts at its far end and sweeps back
      // up to twelve o'clock.
      const float from = clockwise ? kPi / 2 - span : kPi / 2;
      // An amount of 0.3 gives 2 sectors of 54 degrees each. The small subtraction keeps rounding
      // noise at an exact quarter from adding another sector.
      const int pieces = std::max(1, static_cast<int>(std::ceil(amount * 4 - 1e-4f)));
      // Each sector must be cut from the uncut mesh, so a copy is kept while `triangles` is
      // refilled with the pieces.
      const ShapeMesh whole = *this;
      triangles.clear();
      for (int i = 0; i < pieces; ++i) {
        const float s0 = from + span * static_cast<float>(i) / static_cast<float>(pieces);
        const float s1 = from + span * static_cast<float>(i + 1) / static_cast<float>(pieces);
        const Vec2 d0{std::cos(s0), std::sin(s0)}, d1{std::cos(s1), std::sin(s1)};
        ShapeMesh piece = whole;
        // Keeps what lies counter-clockwise of d0; the next call keeps what lies clockwise of d1.
        // Dividing by width and height makes an eighth of a turn end at the rect's corner whatever
        // its proportions.
        piece.ClipHalfPlane(-d0.y / r.width, d0.x / r.height, d0.y * c.x / r.width - d0.x * c.y / r.height);
        piece.ClipHalfPlane(d1.y / r.width, -d1.x / r.height, -d1.y * c.x / r.width + d1.x * c.y / r.height);
        Append(piece);
      }
      return;
    }
    case FillMethod::None:
      return;
  }
}

}  // namespace platform
