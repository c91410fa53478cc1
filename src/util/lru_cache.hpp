#pragma once
// A small least-recently-used map with a fixed capacity and, optionally, a
// budget on the summed weights of its entries (what each holds, as its owner
// estimates it). Not thread-safe: the owner guards it.

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>

namespace quorv {

template <class K, class V>
class LruCache {
 public:
  explicit LruCache(std::size_t capacity, std::size_t budget = SIZE_MAX)
      : capacity_(capacity), budget_(budget) {}

  // The value under `key`, made the most recently used; nullptr on a miss.
  V* get(const K& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return nullptr;
    order_.splice(order_.begin(), order_, it->second);
    return &it->second->second;
  }

  // Stores or replaces; the least recently used entries go while the cache
  // is full or over its budget. An entry weighing more than the whole budget
  // is not kept (nor one stored before under its key).
  void put(K key, V value, std::size_t weight = 0) {
    auto it = index_.find(key);
    if (it != index_.end()) {
      Entry& held = *it->second;
      if (weight > budget_) {
        weight_ -= held.weight;
        order_.erase(it->second);
        index_.erase(it);
        return;
      }
      weight_ = weight_ - held.weight + weight;
      held.second = std::move(value);
      held.weight = weight;
      order_.splice(order_.begin(), order_, it->second);
      while (weight_ > budget_) drop_oldest();
      return;
    }
    if (capacity_ == 0 || weight > budget_) return;
    while (!order_.empty() && (order_.size() >= capacity_ || weight_ + weight > budget_))
      drop_oldest();
    order_.emplace_front(std::move(key), std::move(value), weight);
    weight_ += weight;
    index_.emplace(order_.front().first, order_.begin());
  }

  // Calls `visit(key, value)` for each entry, most recent first.
  template <class Visit>
  void for_each(Visit&& visit) const {
    for (const Entry& entry : order_) visit(entry.first, entry.second);
  }

  bool contains(const K& key) const { return index_.count(key) != 0; }
  std::size_t size() const { return order_.size(); }
  std::size_t capacity() const { return capacity_; }
  // The summed weights of the entries held.
  std::size_t weight() const { return weight_; }

 private:
  struct Entry {
    Entry(K key, V value, std::size_t w)
        : first(std::move(key)), second(std::move(value)), weight(w) {}
    K first;
    V second;
    std::size_t weight;
  };
  void drop_oldest() {
    weight_ -= order_.back().weight;
    index_.erase(order_.back().first);
    order_.pop_back();
  }

  std::size_t capacity_;
  std::size_t budget_;
  std::size_t weight_ = 0;
  std::list<Entry> order_;  // most recent first
  std::unordered_map<K, typename std::list<Entry>::iterator> index_;
};

// The same under a lock, for immutable values shared between threads.
template <class K, class V>
class SharedLruCache {
 public:
  explicit SharedLruCache(std::size_t capacity) : entries_(capacity) {}

  std::shared_ptr<const V> get(const K& key) {
    std::lock_guard<std::mutex> hold(lock_);
    auto* found = entries_.get(key);
    return found ? *found : nullptr;
  }

  void put(K key, std::shared_ptr<const V> value) {
    std::lock_guard<std::mutex> hold(lock_);
    entries_.put(std::move(key), std::move(value));
  }

 private:
  std::mutex lock_;
  LruCache<K, std::shared_ptr<const V>> entries_;
};

}  // namespace quorv
