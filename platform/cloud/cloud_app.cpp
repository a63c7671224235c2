/*
 * Hands work from any thread to the main thread through one locked queue, and keeps the options
 * the cloud services share. PostToMain stores a closure with the earliest frame it may run in; the
 * dispatcher component's Update calls Pump, which runs what is due. Frames deliver nothing until
 * EnsureDispatcher has found an engine and given it that component. Reset stops the services that
 * could still post before it empties the queue and drops the options.
 */
#include "platform/cloud/cloud_app.h"

#include <ctime>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/cloud/analytics.h"
#include "platform/cloud/messaging.h"
#include "platform/cloud/remote_config.h"
#include "platform/core/engine.h"
#include "platform/core/reflect.h"

namespace engine::cloud {
namespace {

struct Posted {
  std::function<void()> fn;
  std::uint64_t minFrame;  // deliver on this frame or later
};

struct MainQueue {
  std::mutex mutex;
  std::vector<Posted> items;
  // The thread that first used the queue: the main thread (EnsureDispatcher runs before any
  // worker starts). Never written again, so workers may read it.
  const std::thread::id mainThread = std::this_thread::get_id();
};

MainQueue& Q() {
  static MainQueue q;
  return q;
}

CloudOptions& Options() {
  static CloudOptions options;
  return options;
}

struct Dispatcher {
  std::weak_ptr<const void> alive;
  const Engine* engine = nullptr;
};

Dispatcher& D() {
  static Dispatcher d;
  return d;
}

}  // namespace

void CloudApp::Configure(const CloudOptions& options) {
  Options() = options;
}
const CloudOptions& CloudApp::options() {
  return Options();
}

void CloudApp::CheckAndFixDependenciesAsync(std::weak_ptr<const void> owner,
                                            std::function<void(DependencyStatus)> done) {
  EnsureDispatcher();
  DependencyStatus status = DependencyStatus::Available;
  if (Options().config == ConfigState::Missing) status = DependencyStatus::UnavailableMissing;
  if (Options().config == ConfigState::Invalid) status = DependencyStatus::UnavailableInvalid;
  // The owner is checked when the answer is delivered, not here, since it may be gone by then.
  PostToMain([owner, done, status] {
    if (!owner.expired() && done) done(status);
  });
}

void CloudApp::PostToMain(std::function<void()> fn) {
  MainQueue& q = Q();
  // Frame 10 on the main thread gives 11, so a closure can't run in the frame that posted it.
  // Workers leave 0, which is due at the next Pump, and so don't read the engine's frame count.
  std::uint64_t minFrame = 0;
  if (std::this_thread::get_id() == q.mainThread)
    if (Engine* e = Engine::CurrentOrNull()) minFrame = e->frameCount() + 1;
  std::lock_guard lock(q.mutex);
  q.items.push_back({std::move(fn), minFrame});
}

void CloudApp::Pump() {
  MainQueue& q = Q();
  Engine* e = Engine::CurrentOrNull();
  // With no engine running, everything counts as due.
  std::uint64_t frame = e ? e->frameCount() : ~std::uint64_t{0};
  std::vector<Posted> due;
  {
    std::lock_guard lock(q.mutex);
    std::vector<Posted> later;
    for (Posted& p : q.items) (p.minFrame <= frame ? due : later).push_back(std::move(p));
    q.items = std::move(later);
  }
  // Run without the lock: a closure may call PostToMain, which takes the same mutex. What it posts
  // waits for a later Pump.
  for (Posted& p : due) p.fn();
}

void CloudApp::Reset() {
  // Workers first, so that nothing is posted after the queue is cleared.
  RemoteConfig::ResetState();
  Analytics::ResetState();
  Messaging::ResetState();
  {
    std::lock_guard lock(Q().mutex);
    Q().items.clear();
  }
  Options() = CloudOptions{};
  D() = Dispatcher{};
}

void CloudApp::EnsureDispatcher() {
  Engine* e = Engine::CurrentOrNull();
  (void)Q();
  if (!e) return;
  // A new engine, or a dispatcher whose token has expired, leads to a fresh one.
  if (!D().alive.expired() && D().engine == e) return;
  GameObject* root = e->CreateObject("CloudServices");
  e->DontDestroyOnLoad(root);
  auto* dispatcher = root->AddComponent<CloudDispatcher>();
  D().alive = dispatcher ? dispatcher->LifeToken() : std::weak_ptr<const void>();
  D().engine = e;
}

void CloudDispatcher::Update(float) {
  CloudApp::Pump();
}
void CloudDispatcher::Reflect(TypeBuilder<CloudDispatcher>&) {}

void RegisterCloudTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  TypeRegistry::Get().Add<CloudDispatcher>("CloudDispatcher");
  RegisterStaticReset([] { CloudApp::Reset(); });
}

std::string FormatLocalTime(std::int64_t unixSeconds) {
  std::time_t t = static_cast<std::time_t>(unixSeconds);
  std::tm local{};
  // A time the C library can't convert is shown as plain seconds.
  if (!localtime_r(&t, &local)) return std::to_string(unixSeconds);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &local);
  return buf;
}

}  // namespace engine::cloud
