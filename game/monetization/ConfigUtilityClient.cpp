/*
 * Drives the Java ad mediation library through the native bridge: initialize hands over a JSON
 * configuration and creates the ad objects and listeners, and the other methods load, query and
 * show ads with them. Work for the interface thread is posted there, and its answer comes back in
 * one of two ways. Blocking holds the calling thread for at most kQueryTimeout, while Post with
 * AwaitPosted lets a routine wait without holding it. The preferred banner size must be set before
 * initialize, and ads can be used only after it.
 */
#include "game/monetization/ConfigUtilityClient.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/Log.h"
#include "game/monetization/ConfigUtilityListeners.h"

namespace game {
namespace {

const std::string kAdManager = "com.utility.ad.AdManager";

using Json = nlohmann::ordered_json;

// One kind's priority list; null when neither id is usable.
Json KindConfig(const std::string& firstId, const std::string& secondId, bool firstNetworkFirst) {
  // The JSON library turns a braced list of pairs that begin with strings into an object, here
  // {"type": ..., "id": ...}.
  auto entry = [](const char* type, const std::string& id) { return Json{{"type", type}, {"id", id}}; };
  Json list = Json::array();
  auto add = [&](const char* type, const std::string& id) {
    // Ids of ten characters or fewer count as unusable and are left out.
    if (id.size() > 10) list.push_back(entry(type, id));
  };
  // The order of the list is the priority. With firstNetworkFirst false and both ids usable, the
  // list is facebook, then google; with only firstId usable it is google alone, whatever the flag
  // says.
  if (firstNetworkFirst) {
    add("google", firstId);
    add("facebook", secondId);
  } else {
    add("facebook", secondId);
    add("google", firstId);
  }
  Json kind;
  kind["type"] = "priority";
  kind["ad"] = list.empty() ? Json(nullptr) : list;
  return kind;
}

}  // namespace

// The bridge is not owned. Posted steps copy the raw pointer, so it must outlive this client and
// also the steps still waiting on the interface thread.
ConfigUtilityClient::ConfigUtilityClient(engine::NativeBridge* bridge, std::string host, AdUnitIds ids)
    : bridge_(bridge), host_(std::move(host)), ids_(std::move(ids)) {}

ConfigUtilityClient::~ConfigUtilityClient() = default;

std::string ConfigUtilityClient::BuildLocalConfig(const AdUnitIds& ids) {
  Json ad;
  // The names "banner" and "inter" are passed to the library again when the ad objects are created
  // and an interstitial is shown, so they have to change together.
  ad["banner"] = KindConfig(ids.banner_id, ids.fb_banner_id, ids.admob_banner_first);
  ad["inter"] = KindConfig(ids.full_id, ids.fb_full_id, ids.admob_full_first);
  ad["_rewarded"] = KindConfig(ids.reward_id, ids.fb_reward_id, ids.admob_reward_first);
  Json root;
  root["ad"] = ad;
  return root.dump();
}

std::string ConfigUtilityClient::getLocalConfig() const {
  std::string text = BuildLocalConfig(ids_);
  engine::Log::Info("AdDebug");
  engine::Log::Info(text);
  return text;
}

void ConfigUtilityClient::initialize() {
  // From here on SetPreferedBannerSize refuses changes, because the size is handed to the library
  // once, further down.
  _isInitialed = true;
  bridge_->SetDebugLogging(false);
  activity = bridge_->CurrentActivity();

  if (auto utility = engine::NativeObjectOf(bridge_->CallStatic("com.utility.ConfigUtility", "getInstance", {}))) {
    engine::NativeRef parsers = bridge_->New("java.util.ArrayList", {});
    for (const char* parser : {"com.utility.ad.google.GoogleAdAdParser", "com.utility.ad.parser.PriorityAdParser",
                               "com.utility.ad.facebook.FacebookAdParser"})
      if (parsers) parsers->Call("add", {bridge_->New(parser, {})});
    utility->Call("initialize", {activity, host_, getLocalConfig(), parsers});
  } else {
    // A missing library is only logged and the set-up goes on; the methods that need interad or
    // adview check them for null before use.
    engine::Log::Error("ConfigUtilityClient: the ad mediation library is missing");
  }

  bridge_->CallStatic(kAdManager, "setPreferedBannerSize", {static_cast<int>(_preferedBannerSize)});

  // Each listener is one object under two pointers: the proxy goes to the library's load calls,
  // and the interface pointer gives access to the same object's events.
  interProxy_ = std::make_shared<InterstitialAdListener>();
  bannerProxy_ = std::make_shared<BannerAdListener>();
  rewardProxy_ = std::make_shared<RewardVideoAdListener>();
  interadListener = interProxy_;
  bannerListener = bannerProxy_;
  rewardListener = rewardProxy_;

  interad = engine::NativeObjectOf(bridge_->CallStatic(kAdManager, "getInterstitialAd", {std::string("inter")}));
  adview = bridge_->New("com.utility.ad.view.AdViewClient", {std::string("banner"), activity, 2});

  // The step captures copies instead of this, so it does not depend on the client still existing
  // when it runs.
  auto* bridge = bridge_;
  auto act = activity;
  bridge_->RunOnUiThread([bridge, act] {
    // The library is taken through the activity's start-up calls in their usual order; CleanUp
    // makes the matching closing calls.
    for (const char* step : {"onCreate", "onStart", "onResume"}) bridge->CallStatic(kAdManager, step, {act});
  });
}

void ConfigUtilityClient::SetPreferedBannerSize(BannerSize size) {
  if (_isInitialed) {
    engine::Log::Error("SetPreferedBannerSize should called before ConfigUtilityClient.initialize()");
    return;
  }
  _preferedBannerSize = size;
}

void ConfigUtilityClient::ShowBanner(std::int32_t, BannerPosition pos) {
  if (!adview) return;
  // The position is set before loading, so the banner does not first appear in its old place. The
  // placement number is ignored.
  adview->Call("setPosition", {static_cast<int>(pos)});
  adview->Call("load", {engine::NativeRef(bannerProxy_)});
}

void ConfigUtilityClient::ForceUpdateBannerPosition(BannerPosition pos) {
  if (adview) adview->Call("setPosition", {static_cast<int>(pos)});
}

void ConfigUtilityClient::SetBannerVisibility(bool show) {
  if (adview) adview->Call("setVisibility", {show});
}

void ConfigUtilityClient::SetBannerVisibility(bool show, bool autopause) {
  if (adview) adview->Call("setVisibility", {show, autopause});
}

// Runs step on the interface thread and waits for its answer; false means either that the step
// said no or that the time ran out. The waiter is shared by successive calls, so each call takes a
// number that marks its answer. If call 7 times out, the count goes to 8 and the next call gets 9;
// when step 7 ends at last, it finds 9 and drops its answer.
bool ConfigUtilityClient::Blocking(const char* what, Step step) {
  auto waiter = _mre;
  std::uint64_t call = 0;
  {
    // Number, result and event are reset under one lock, so a late step cannot signal in between
    // and wake the new call with an old answer.
    std::lock_guard lock(waiter->mutex);
    call = ++waiter->call;
    waiter->result = false;
    waiter->mre.Reset();
  }
  bridge_->RunOnUiThread([waiter, call, step = std::move(step)] {
    // The step runs outside the lock, so a caller that times out can take the lock and leave even
    // while the step hangs. After a timeout the step still runs; just its answer is dropped.
    const bool answer = step();
    std::lock_guard lock(waiter->mutex);
    if (waiter->call != call) return;  // the caller stopped waiting long ago
    waiter->result = answer;
    waiter->mre.Set();
  });
  if (!waiter->mre.WaitFor(kQueryTimeout)) {
    std::lock_guard lock(waiter->mutex);
    ++waiter->call;
    engine::Log::Error(std::string("ConfigUtilityClient: ") + what +
                       " got no answer from the interface thread within 2 s; answering false");
    return false;
  }
  std::lock_guard lock(waiter->mutex);
  return waiter->result;
}

// Each call gets its own record, so answers cannot mix and no call number is needed as in
// Blocking. The step shares ownership of the record, which therefore lasts until the step has run.
std::shared_ptr<ConfigUtilityClient::Posted> ConfigUtilityClient::Post(Step step) {
  auto posted = std::make_shared<Posted>();
  bridge_->RunOnUiThread([posted, step = std::move(step)] {
    // The result is stored before done, so whoever sees done as true reads the final answer.
    posted->result = step();
    posted->done = true;
  });
  return posted;
}

// Takes its arguments by value because the routine outlives the call that made it. There is no
// time limit: it waits until the step has run. Without a callback it ends at once, but the step is
// already posted and still runs.
engine::Routine ConfigUtilityClient::AwaitPosted(std::shared_ptr<Posted> posted, Callback callback) {
  if (!callback) co_return;
  engine::WaitUntil answered{[posted] { return posted->done.load(); }};
  co_await std::move(answered);
  callback(posted->result.load());
}

// Gives the Co methods a routine to return when there is nothing to ask, so the caller gets its
// callback the same way in both cases.
engine::Routine ConfigUtilityClient::AnswerNow(bool answer, Callback callback) {
  if (callback) callback(answer);
  co_return;
}

bool ConfigUtilityClient::IsBannerLoaded() {
  // The step holds its own reference to the view, which keeps the object alive if the step runs
  // late.
  auto view = adview;
  if (!view) return false;
  return Blocking("IsBannerLoaded", [view] { return engine::NativeBool(view->Call("isLoaded", {})); });
}

engine::Routine ConfigUtilityClient::IsBannerLoadedCo(Callback callback) {
  auto view = adview;
  if (!view) return AnswerNow(false, std::move(callback));
  return AwaitPosted(Post([view] { return engine::NativeBool(view->Call("isLoaded", {})); }), std::move(callback));
}

void ConfigUtilityClient::LoadInterstitial() {
  if (!interad) return;
  auto ad = interad;
  engine::NativeRef listener = interProxy_;
  // Returns without waiting; the listener passed along is what hears how the load went.
  bridge_->RunOnUiThread([ad, listener] { ad->Call("load", {listener}); });
}

bool ConfigUtilityClient::IsInterstitialLoaded(std::int32_t) {
  if (!interad) {
    engine::Log::Error("initial error");
    return false;
  }
  auto ad = interad;
  return Blocking("IsInterstitialLoaded", [ad] { return engine::NativeBool(ad->Call("isLoaded", {})); });
}

engine::Routine ConfigUtilityClient::IsInterstitialLoadedCo(std::int32_t, Callback callback) {
  if (!interad) {
    engine::Log::Error("initial error");
    return AnswerNow(false, std::move(callback));
  }
  auto ad = interad;
  return AwaitPosted(Post([ad] { return engine::NativeBool(ad->Call("isLoaded", {})); }), std::move(callback));
}

bool ConfigUtilityClient::ShowInterstitial(std::int32_t placeid) {
  // interad serves here as the sign that set-up succeeded; the showing itself goes through the
  // static call with the name "inter".
  if (!interad) {
    engine::Log::Error("initial error");
    return false;
  }
  auto* bridge = bridge_;
  return Blocking("ShowInterstitial", [bridge, placeid] {
    return engine::NativeBool(bridge->CallStatic(kAdManager, "showInterAd", {std::string("inter"), placeid}));
  });
}

engine::Routine ConfigUtilityClient::ShowInterstitialCo(std::int32_t placeid, Callback callback) {
  if (!interad) {
    engine::Log::Error("initial error");
    return AnswerNow(false, std::move(callback));
  }
  auto* bridge = bridge_;
  return AwaitPosted(
      Post([bridge, placeid] {
        return engine::NativeBool(bridge->CallStatic(kAdManager, "showInterAd", {std::string("inter"), placeid}));
      }),
      std::move(callback));
}

void ConfigUtilityClient::LoadRewardVideo() {
  // Rewarded videos have no ad object on this side: loading, querying and showing are static
  // calls, so there is no null check as for interstitials.
  auto* bridge = bridge_;
  engine::NativeRef listener = rewardProxy_;
  bridge_->RunOnUiThread([bridge, listener] { bridge->CallStatic(kAdManager, "loadRewardAd", {listener}); });
}

bool ConfigUtilityClient::IsRewardLoaded() {
  auto* bridge = bridge_;
  return Blocking("IsRewardLoaded",
                  [bridge] { return engine::NativeBool(bridge->CallStatic(kAdManager, "isRewardAdLoaded", {})); });
}

engine::Routine ConfigUtilityClient::IsRewardLoadedCo(Callback callback) {
  auto* bridge = bridge_;
  return AwaitPosted(
      Post([bridge] { return engine::NativeBool(bridge->CallStatic(kAdManager, "isRewardAdLoaded", {})); }),
      std::move(callback));
}

bool ConfigUtilityClient::ShowRewardAd() {
  auto* bridge = bridge_;
  return Blocking("ShowRewardAd",
                  [bridge] { return engine::NativeBool(bridge->CallStatic(kAdManager, "showReward", {})); });
}

engine::Routine ConfigUtilityClient::ShowRewardAdCo(Callback callback) {
  auto* bridge = bridge_;
  return AwaitPosted(Post([bridge] { return engine::NativeBool(bridge->CallStatic(kAdManager, "showReward", {})); }),
                     std::move(callback));
}

void ConfigUtilityClient::UpdateOrientation(std::int32_t targetOri) {
  auto* bridge = bridge_;
  auto view = adview;
  bridge_->RunOnUiThread([bridge, view, targetOri] {
    bridge->CallStatic(kAdManager, "onOritationChange", {targetOri});
    // Puts the banner at the bottom (2 is BannerPosition::Bottom), also when ShowBanner had placed
    // it at the top.
    if (view) view->Call("setPosition", {2});
  });
}

void ConfigUtilityClient::CleanUp() {
  if (adview) adview->Call("destroy", {});
  auto* bridge = bridge_;
  auto act = activity;
  // Waits so that the library has normally seen onDestroy before the caller goes on; after the
  // time limit it goes on anyway. The answer true has no meaning, since Blocking's result is not
  // used.
  Blocking("CleanUp", [bridge, act] {
    for (const char* step : {"onPause", "onStop", "onDestroy"}) bridge->CallStatic(kAdManager, step, {act});
    return true;
  });
}

}  // namespace game
