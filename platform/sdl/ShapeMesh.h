#pragma once
// Triangles for the flat shapes the renderer draws: rectangles, rounded rectangles, circles, rings
// and thick polylines, each with a soft edge one pixel wide (half inside, half outside the true
// edge) so that curves look smooth. Fill amounts cut the mesh with straight lines. No SDL here.

#include <vector>

#include "engine/core/Math.h"
#include "engine/draw/Drawables.h"

namespace platform {

struct MeshVertex {
  float x = 0, y = 0;  // position
  float u = 0, v = 0;  // texture coordinate (pictures)
  float alpha = 1;     // edge coverage, multiplied into the colour
};

class ShapeMesh {
 public:
  std::vector<MeshVertex> triangles;  // three vertices per triangle

  bool Empty() const { return triangles.empty(); }
  void Append(const ShapeMesh& other);

  // Shapes inside a rect, in the view's local space (y up). `feather` is half a screen pixel
  // expressed in local units per axis (zero: hard edges); `pixelsPerUnit` picks the number of
  // segments on curves.
  static ShapeMesh Rectangle(engine::Rect r, engine::Vec2 feather);
  static ShapeMesh RoundedRectangle(engine::Rect r, float radius, engine::Vec2 feather, float pixelsPerUnit);
  static ShapeMesh Circle(engine::Vec2 centre, float radius, engine::Vec2 feather, float pixelsPerUnit);
  static ShapeMesh Ring(engine::Vec2 centre, float outer, float inner, engine::Vec2 feather, float pixelsPerUnit);
  // A picture's quad: texture coordinates uv (v down, as textures are stored) spread over the
  // rect, the top of the rect at uv.y.
  static ShapeMesh TexturedQuad(engine::Rect r, engine::Rect uv = {0, 0, 1, 1});
  // A polyline of the given width in pixels with round joins and caps (screen space, any y
  // direction). Without roundPoints only the straight pieces: the caller puts discs at Points().
  static ShapeMesh Polyline(const std::vector<engine::Vec2>& points, float width, bool roundPoints = true);
  // The points a polyline keeps (consecutive repeats dropped).
  static std::vector<engine::Vec2> DistinctPoints(const std::vector<engine::Vec2>& points);

  // Keeps the part where a*x + b*y + c >= 0, interpolating texture coordinates and coverage.
  void ClipHalfPlane(float a, float b, float c);
  // Cuts the mesh to the fill amount of an image over rect r: horizontal from the left, vertical
  // from the bottom, radial from the top (clockwise or not).
  void ApplyFill(engine::FillMethod method, float amount, bool clockwise, engine::Rect r);

  // Segments for a full circle of a radius in pixels, keeping the chord within a quarter pixel.
  static int CircleSegments(float radiusPixels);

 private:
  // A convex outline in counter-clockwise order with outward normals (not necessarily unit: the
  // edge is moved by normal * feather).
  void AddConvex(const std::vector<engine::Vec2>& outline, const std::vector<engine::Vec2>& normals,
                 engine::Vec2 feather);
  void AddTriangle(const MeshVertex& a, const MeshVertex& b, const MeshVertex& c);
};

}  // namespace platform
