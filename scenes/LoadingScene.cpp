/*
 * Builds the loading screen and the services that live for the whole run. The registered scene
 * callback makes the services, then a canvas, then the screen, whose Loading component receives
 * the views it works on. BuildRunServices may be called again by later scenes: it finds the
 * existing root and adds only what has no instance yet. The order in which it adds components
 * therefore counts when they are first made.
 */
#include "scenes/LoadingScene.h"

#include "engine/audio/Audio.h"
#include "engine/draw/Drawables.h"
#include "engine/scene/View.h"
#include "engine/scene/World.h"
#include "game/audio/BGMControl.h"
#include "game/audio/CoinSoundControl.h"
#include "game/audio/SoundKey.h"
#include "game/audio/SoundManager.h"
#include "game/content/BackgroundControl.h"
#include "game/play/PlayerCoinManager.h"
#include "game/services/FacebookModel.h"
#include "game/services/GameConfig.h"
#include "game/shell/GUIEventHandler.h"
#include "game/shell/Loading.h"
#include "game/state/GUIDateTime.h"
#include "game/state/GUIStatisticalData.h"
#include "game/state/GameData.h"
#include "game/state/GameSetting.h"
#include "game/ui/ScreenLayout.h"

namespace scenes {
namespace {

using engine::Color;
using engine::View;

// Sources for each of the two coin sounds, eight in all. Separate sources let the same clip
// overlap itself.
constexpr int kCoinChannels = 4;

// Tests the type's global instance and not the view, so a component that lives on another view
// also counts as present. It relies on T::Instance() being set once a T has been added; otherwise
// a second call would add another.
template <typename T>
void AddOnce(View* v) {
  if (!T::Instance()) v->AddComponent<T>();
}

// Loads each clip once and shares it among its sources. It appends to both lists, so it is meant
// for a control that was just made; a second run would double the channels.
void AddCoinChannels(View* services, game::CoinSoundControl* control) {
  auto coin = engine::AudioBackend::Get().Load(std::string("AudioClip/") + game::SoundKey::coin);
  auto done = engine::AudioBackend::Get().Load(std::string("AudioClip/") + game::SoundKey::coindone);
  for (int i = 0; i < kCoinChannels; ++i) {
    View* a = View::Create("Coin" + std::to_string(i), services);
    auto* source = a->AddComponent<engine::AudioSource>();
    source->SetClip(coin);
    control->coinAudio.push_back(source);
    View* b = View::Create("CoinDone" + std::to_string(i), services);
    auto* doneSource = b->AddComponent<engine::AudioSource>();
    doneSource->SetClip(done);
    control->coinDoneAudio.push_back(doneSource);
  }
}

}  // namespace

// The size is fixed at the reference and nothing here fits it to the window. An app that needs
// fitting passes its own CanvasFactory.
View* MakeReferenceCanvas(engine::World& world, const std::string& name) {
  View* root = world.CreateRoot(name);
  root->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  root->SetSizeDelta({game::layout::kReferenceWidth, game::layout::kReferenceHeight});
  root->SetAnchoredPosition({0, 0});
  root->AddComponent<engine::Canvas>();
  return root;
}

View* BuildRunServices(engine::World& world) {
  // Found by name, so the name must match the one given to CreateRoot below. DontDestroyOnLoad
  // keeps the root alive for the next scene to find.
  View* services = world.Find("Services");
  if (!services) {
    services = world.CreateRoot("Services");
    services->DontDestroyOnLoad();
  }
  // Player state first: everything after it reads the store through it.
  AddOnce<game::GameData>(services);
  AddOnce<game::GameSetting>(services);
  AddOnce<game::GUIStatisticalData>(services);
  AddOnce<game::GUIDateTime>(services);
  AddOnce<game::GameConfig>(services);
  AddOnce<game::FacebookModel>(services);
  AddOnce<game::GUIEventHandler>(services);
  AddOnce<game::SoundManager>(services);
  // Pays every completed rewarded video, wherever it was started, for the whole run.
  AddOnce<game::PlayerCoinManager>(services);
  // AddOnce would not do here: a new control also needs its channels, and an existing one must not
  // get more of them.
  if (!game::CoinSoundControl::Instance()) {
    auto* coins = services->AddComponent<game::CoinSoundControl>();
    AddCoinChannels(services, coins);
  }
  // The music lives on a child of the services; the main scene builds these again over the
  // loading scene's, and one music channel must stay.
  if (!services->GetComponentInChildren<game::BGMControl>(true)) {
    // The search above passes true to take in inactive children, so music that is switched off is
    // still found and not made twice.
    View* music = View::Create("Music", services);
    music->AddComponent<game::BGMControl>();
  }
  return services;
}

LoadingViews BuildLoading(View* canvas) {
  LoadingViews out;
  View* root = View::Create("Loading", canvas);
  // Kept off while it is built, so that Loading is not enabled before its pointers are set.
  root->SetActive(false);
  root->Stretch();
  out.root = root;

  // The picture fills the screen; a soft shade at the bottom keeps the bar readable on light themes.
  View* picture = View::Create("Background", root);
  picture->Stretch();
  out.background = picture->AddComponent<engine::Image>();
  // A starting picture, that of level 1. Loading receives the same image as bgimg.
  out.background->SetPicture(game::BackgroundControl::BackgroundPictureForLevel(1));
  out.background->SetRaycastTarget(false);
  View* shade = View::Create("Shade", root);
  shade->SetAnchors({0, 0}, {1, 0});
  shade->SetPivot({0.5f, 0});
  // The anchors span the bottom edge, so a width of 0 here means the full width of the screen;
  // only the height of 520 is absolute.
  shade->SetSizeDelta({0, 520});
  auto* shadeImage = shade->AddComponent<engine::Image>();
  shadeImage->SetColor({0, 0, 0, 0.22f});
  shadeImage->SetRaycastTarget(false);

  View* title = View::Create("Title", root);
  title->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  title->SetSizeDelta({900, 220});
  title->SetAnchoredPosition({0, 360});
  auto* name = title->AddComponent<engine::Text>();
  name->SetText("Glyphora");
  name->SetFontSize(150);
  name->SetBold(true);
  name->SetColor(Color::White());
  name->SetOutlineColor({0, 0, 0, 0.35f});
  name->SetBestFit(true);

  View* track = View::Create("ProgressBar", root);
  track->SetAnchors({0.5f, 0}, {0.5f, 0});
  track->SetSizeDelta({720, 44});
  track->SetAnchoredPosition({0, 300});
  auto* trackImage = track->AddComponent<engine::Image>();
  trackImage->SetShape(engine::ImageShape::RoundedRect);
  trackImage->SetCornerRadius(22);
  trackImage->SetColor({0.05f, 0.06f, 0.12f, 0.45f});
  trackImage->SetRaycastTarget(false);
  View* fill = View::Create("Fill", track);
  // An inset of 6 leaves 708 x 32 of the 720 x 44 track. The fill's radius of 16 is half its
  // height and also 22 - 6, so its round ends run parallel to the track's.
  fill->Stretch(6, 6, 6, 6);
  out.fill = fill->AddComponent<engine::Image>();
  out.fill->SetShape(engine::ImageShape::RoundedRect);
  out.fill->SetCornerRadius(16);
  out.fill->SetColor(Color::FromBytes(0xff, 0xd2, 0x4a));
  // Progress shows by uncovering the image from 0 to 1, so the view keeps its size.
  out.fill->SetFillMethod(engine::FillMethod::Horizontal);
  out.fill->SetFillAmount(0);
  out.fill->SetRaycastTarget(false);

  out.loading = root->AddComponent<game::Loading>();
  out.loading->loadingprocess = out.fill;
  out.loading->canvas = canvas;
  out.loading->bgimg = out.background;
  // Must stay after the assignments above: this is what enables Loading.
  root->SetActive(true);
  return out;
}

// Only registers; the views are made when the scene loads. The factory is captured by value
// because the caller's object may be gone by then, and an empty one falls back to the plain
// reference canvas.
void RegisterLoadingScene(engine::World& world, const CanvasFactory& makeCanvas) {
  world.RegisterScene(kLoadingScene, [makeCanvas](engine::World& w) {
    // Services come first, since BuildLoading switches its component on before it returns.
    BuildRunServices(w);
    View* canvas = makeCanvas ? makeCanvas(w) : MakeReferenceCanvas(w, "LoadingCanvas");
    BuildLoading(canvas);
  });
}

}  // namespace scenes
