#pragma once
// Multicast event: a list of handlers run synchronously in the order they were added.
//
// A handler is an (object, method) pair or a callable. The same pair may be added twice and then
// runs twice; Remove takes out the last equal entry and ignores an absent one. A raise runs on a
// snapshot of the list, so a handler added or removed while raising counts from the next raise.
//
// Every Add returns a Connection: a small handle that takes out exactly the entry it was returned
// for (not an equal pair added before or after it), once. It does not disconnect on its own when it
// goes out of scope, so a run-long subscriber may ignore it; Disconnect after the event is gone
// does nothing. A component that must stop listening keeps its connections with
// Component::WhileEnabled (dropped after OnDisable) or Component::ForLife (dropped when destroyed):
//
//   void BonusWordBtn::OnEnable() { WhileEnabled(hub->onBonusWordReveal.Add(this, &BonusWordBtn::Pulse)); }
//   auto c = config->onInitCompleted.Add([] { ... });  c.Disconnect();
//
// Signal<Owner, Args...> is the same list with the raise kept for Owner: others may only subscribe.

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

namespace detail {
// What a Connection points at: an event's handler list, which outlives the event only as long as
// a connection or a raise in progress still holds it.
class HandlerList {
 public:
  virtual ~HandlerList() = default;
  virtual void Drop(std::uint64_t entry) = 0;
  virtual bool Holds(std::uint64_t entry) const = 0;
};
}  // namespace detail

class Connection {
 public:
  Connection() = default;
  // Takes out the entry this connection was returned for; later calls, or calls after the event is
  // gone, do nothing.
  void Disconnect() {
    if (auto list = list_.lock()) list->Drop(entry_);
    list_.reset();
  }
  // Whether the entry is still in a living event's list.
  bool Connected() const {
    auto list = list_.lock();
    return list && list->Holds(entry_);
  }

 private:
  template <typename... Args>
  friend class Event;
  Connection(std::weak_ptr<detail::HandlerList> list, std::uint64_t entry) : list_(std::move(list)), entry_(entry) {}

  std::weak_ptr<detail::HandlerList> list_;
  std::uint64_t entry_ = 0;
};

// A bag of connections dropped together: on DisconnectAll or when the bag is destroyed.
class Connections {
 public:
  Connections() = default;
  Connections(const Connections&) = delete;
  Connections& operator=(const Connections&) = delete;
  ~Connections() { DisconnectAll(); }

  Connection Keep(Connection c) {
    held_.push_back(c);
    return c;
  }
  void DisconnectAll() {
    auto held = std::move(held_);
    held_.clear();
    for (auto& c : held) c.Disconnect();
  }
  std::size_t Size() const { return held_.size(); }

 private:
  std::vector<Connection> held_;
};

template <typename... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() : list_(std::make_shared<List>()) {}
  // An event belongs to one place: copying one would share or split its subscribers silently.
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  // (object, method) pair: identity is the object's address plus the method pointer.
  template <typename T, typename R, typename... P>
  Connection Add(T* object, R (T::*method)(P...)) {
    return Append(KeyOf(object, method), [object, method](Args... args) { (object->*method)(args...); });
  }
  template <typename T, typename R, typename... P>
  void Remove(T* object, R (T::*method)(P...)) {
    list_->RemoveLast(KeyOf(object, method));
  }
  template <typename T, typename R, typename... P>
  bool Contains(T* object, R (T::*method)(P...)) const {
    return list_->IndexOf(KeyOf(object, method)) >= 0;
  }

  // Callable: taken out only through the returned connection (or Clear).
  Connection Add(Handler handler) { return Append(Key{}, std::move(handler)); }

  void Raise(Args... args) const {
    if (list_->entries.empty()) return;
    // Snapshot: copying shared pointers keeps handlers alive even if removed mid-raise, and the
    // list itself alive if a handler destroys the event's owner.
    auto keep = list_;
    std::vector<std::shared_ptr<const Handler>> snapshot;
    snapshot.reserve(keep->entries.size());
    for (const auto& e : keep->entries) snapshot.push_back(e.handler);
    for (const auto& h : snapshot) (*h)(args...);
  }
  void operator()(Args... args) const { Raise(args...); }

  std::size_t Count() const { return list_->entries.size(); }
  bool Empty() const { return list_->entries.empty(); }
  void Clear() { list_->entries.clear(); }

 private:
  struct Key {
    const void* object = nullptr;  // null for a callable: never equal to a pair
    std::array<unsigned char, 32> method{};
    bool operator==(const Key& o) const { return object && object == o.object && method == o.method; }
  };
  struct Entry {
    Key key;
    std::uint64_t id;
    std::shared_ptr<const Handler> handler;
  };
  struct List final : detail::HandlerList {
    std::vector<Entry> entries;
    std::uint64_t nextId = 0;

    long IndexOf(const Key& key) const {
      for (long i = static_cast<long>(entries.size()) - 1; i >= 0; --i)
        if (entries[static_cast<std::size_t>(i)].key == key) return i;
      return -1;
    }
    void RemoveLast(const Key& key) {
      long i = IndexOf(key);
      if (i >= 0) entries.erase(entries.begin() + i);
    }
    void Drop(std::uint64_t id) override {
      std::erase_if(entries, [id](const Entry& e) { return e.id == id; });
    }
    bool Holds(std::uint64_t id) const override {
      for (const auto& e : entries)
        if (e.id == id) return true;
      return false;
    }
  };

  template <typename T, typename M>
  static Key KeyOf(T* object, M method) {
    static_assert(sizeof(M) <= 32, "method pointer too large");
    Key key;
    key.object = static_cast<const void*>(object);
    std::memcpy(key.method.data(), &method, sizeof(M));
    return key;
  }
  Connection Append(const Key& key, Handler handler) {
    const std::uint64_t id = ++list_->nextId;
    list_->entries.push_back({key, id, std::make_shared<const Handler>(std::move(handler))});
    return Connection(list_, id);
  }

  std::shared_ptr<List> list_;
};

// An event only Owner may raise; everyone else may subscribe and unsubscribe.
template <typename Owner, typename... Args>
class Signal {
 public:
  using Handler = typename Event<Args...>::Handler;

  template <typename T, typename R, typename... P>
  Connection Add(T* object, R (T::*method)(P...)) {
    return event_.Add(object, method);
  }
  Connection Add(Handler handler) { return event_.Add(std::move(handler)); }
  template <typename T, typename R, typename... P>
  void Remove(T* object, R (T::*method)(P...)) {
    event_.Remove(object, method);
  }
  template <typename T, typename R, typename... P>
  bool Contains(T* object, R (T::*method)(P...)) const {
    return event_.Contains(object, method);
  }
  std::size_t Count() const { return event_.Count(); }
  bool Empty() const { return event_.Empty(); }

 private:
  friend Owner;
  void Raise(Args... args) const { event_.Raise(args...); }
  void operator()(Args... args) const { event_.Raise(args...); }
  void Clear() { event_.Clear(); }

  Event<Args...> event_;
};

}  // namespace engine
