/*
 * Members live in a slot vector; past 12 of them, a power-of-two bucket table with linear probing
 * points into it. Lookups go through locate, which scans or probes depending on whether the table
 * exists, and additions go through append. Removals update the table first, while the key is still
 * in its slot, then may trim or compact the vector. Between calls head_ is the first live slot and
 * the last slot is live, unless the map is empty; iteration and erasing rely on both.
 */
#pragma once
// The object type of the JSON value: members in insertion order, with an
// open-addressing hash index beside them once an object outgrows a linear
// scan, so building, looking up and erasing stay O(1) per member however
// large one object is.
//
// Erased members leave a hole (so erase keeps order without shifting) until
// holes outnumber members; then the vector is compacted. Iterators are
// invalidated by insertion, and by an erase that compacts (the iterator an
// erase returns stays valid). Keys must not be changed through an iterator.

#include <algorithm>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace quorv::json {

// SipHash-1-3 under a key drawn once per process, so member names that come
// from outside cannot be chosen to collide.
std::uint64_t member_hash(std::string_view key) noexcept;

// IgnoredLess and IgnoredAllocator take no part in storage or lookup: keys are compared with ==
// and the vectors use their default allocator.
template <class Key, class T, class IgnoredLess = std::less<Key>,
          class IgnoredAllocator = std::allocator<std::pair<const Key, T>>>
class IndexedMap {
 public:
  using key_type = Key;
  using mapped_type = T;
  using value_type = std::pair<Key, T>;
  using size_type = std::size_t;
  using difference_type = std::ptrdiff_t;
  using key_compare = std::equal_to<>;  // transparent: string_view lookups

  // Below this many members a linear scan beats hashing.
  static constexpr size_type kLinearLimit = 12;

 private:
  // The key is not const here, so that members can be moved when the vector grows or compacts.
  struct Slot {
    value_type member;
    bool live = true;
  };
  // Holds the slot position plus one, leaving 0 free to mean empty, and the hash, so that most
  // mismatches are settled without touching the key.
  struct Bucket {
    std::uint32_t slot_plus_one = 0;  // 0: empty
    std::uint32_t hash = 0;
  };
  using Slots = std::vector<Slot>;
  static constexpr size_type kNpos = static_cast<size_type>(-1);

  // Limits the key overloads to string-like arguments, so erase(it) resolves to the iterator
  // overload.
  template <class K>
  static constexpr bool kKeyLike = std::is_convertible_v<const K&, std::string_view>;

 public:
  template <bool Const>
  class Iter {
   public:
    using iterator_category = std::bidirectional_iterator_tag;
    using value_type = IndexedMap::value_type;
    using difference_type = std::ptrdiff_t;
    using reference = std::conditional_t<Const, const value_type&, value_type&>;
    using pointer = std::conditional_t<Const, const value_type*, value_type*>;
    using Owner = std::conditional_t<Const, const Slots, Slots>;

    Iter() = default;
    // Holds a position rather than a member pointer, so stepping can look at the live flags.
    Iter(Owner* slots, size_type pos) : slots_(slots), pos_(pos) {}
    template <bool C = Const, std::enable_if_t<C, int> = 0>
    Iter(const Iter<false>& other) : slots_(other.slots_), pos_(other.pos_) {}

    reference operator*() const { return (*slots_)[pos_].member; }
    pointer operator->() const { return &(*slots_)[pos_].member; }
    Iter& operator++() {
      // Skips holes and stops at the vector's size, which is the end position.
      do ++pos_;
      while (pos_ < slots_->size() && !(*slots_)[pos_].live);
      return *this;
    }
    Iter operator++(int) {
      Iter before = *this;
      ++*this;
      return before;
    }
    Iter& operator--() {
      // Has no lower bound check, so it must not be applied to begin(). From end() it stops at
      // once, because the last slot is live.
      do --pos_;
      while (!(*slots_)[pos_].live);
      return *this;
    }
    Iter operator--(int) {
      Iter before = *this;
      --*this;
      return before;
    }
    friend bool operator==(const Iter& a, const Iter& b) {
      return a.pos_ == b.pos_ && a.slots_ == b.slots_;
    }

   private:
    friend class IndexedMap;
    friend class Iter<!Const>;
    Owner* slots_ = nullptr;
    size_type pos_ = 0;
  };
  using iterator = Iter<false>;
  using const_iterator = Iter<true>;

  IndexedMap() noexcept = default;
  template <class It>
  IndexedMap(It first, It last) {
    insert(first, last);
  }
  IndexedMap(std::initializer_list<value_type> init) : IndexedMap(init.begin(), init.end()) {}

  // Copies live members only, so the copy starts without holes. The index can be taken over as it
  // is only if the source had none either; otherwise positions shift and it is refilled at the
  // same size.
  IndexedMap(const IndexedMap& other) : live_(other.live_) {
    slots_.reserve(other.live_);
    for (const Slot& slot : other.slots_)
      if (slot.live) slots_.push_back(slot);
    if (other.buckets_.empty()) return;
    if (other.slots_.size() == other.live_) {
      buckets_ = other.buckets_;
    } else {
      buckets_.resize(other.buckets_.size());
      reindex();
    }
  }
  // The counters are reset along with the vectors, so the source is a valid empty map afterwards.
  IndexedMap(IndexedMap&& other) noexcept
      : slots_(std::move(other.slots_)),
        buckets_(std::move(other.buckets_)),
        live_(std::exchange(other.live_, 0)),
        head_(std::exchange(other.head_, 0)) {
    other.slots_.clear();
    other.buckets_.clear();
  }
  IndexedMap& operator=(const IndexedMap& other) {
    if (this != &other) {
      // The copy is complete before anything is swapped, so a failed allocation leaves this map
      // unchanged.
      IndexedMap copy(other);
      swap(copy);
    }
    return *this;
  }
  IndexedMap& operator=(IndexedMap&& other) noexcept {
    if (this != &other) {
      // Taking the contents out first also works when `other` sits inside one of this map's own
      // values: the old members are destroyed only after the swap.
      IndexedMap moved(std::move(other));
      swap(moved);
    }
    return *this;
  }
  ~IndexedMap() = default;

  void swap(IndexedMap& other) noexcept {
    slots_.swap(other.slots_);
    buckets_.swap(other.buckets_);
    std::swap(live_, other.live_);
    std::swap(head_, other.head_);
  }
  friend void swap(IndexedMap& a, IndexedMap& b) noexcept { a.swap(b); }

  iterator begin() noexcept { return iterator(&slots_, head_); }
  iterator end() noexcept { return iterator(&slots_, slots_.size()); }
  const_iterator begin() const noexcept { return const_iterator(&slots_, head_); }
  const_iterator end() const noexcept { return const_iterator(&slots_, slots_.size()); }
  const_iterator cbegin() const noexcept { return begin(); }
  const_iterator cend() const noexcept { return end(); }

  size_type size() const noexcept { return live_; }
  bool empty() const noexcept { return live_ == 0; }
  // One below the 32-bit maximum, so position plus one still fits in a Bucket.
  size_type max_size() const noexcept { return std::numeric_limits<std::uint32_t>::max() - 1; }

  void clear() noexcept {
    slots_.clear();
    buckets_.clear();
    live_ = 0;
    head_ = 0;
  }

  // Room for `members` without moving the ones added meanwhile or regrowing the index.
  void reserve(size_type members) {
    if (members > max_size()) throw std::length_error("JSON object too large");
    slots_.reserve(members);
    // Small maps get no index. For 100 members index_size_for gives 256, the first power of two
    // from 32 up that is at least 200.
    if (members <= kLinearLimit) return;
    size_type wanted = index_size_for(members);
    if (wanted <= buckets_.size()) return;
    buckets_.assign(wanted, Bucket{});
    reindex();
  }

  // Adds `key` with a value built from `args` unless it is present.
  template <class K, class... Args, std::enable_if_t<kKeyLike<K>, int> = 0>
  std::pair<iterator, bool> emplace(K&& key, Args&&... args) {
    std::string_view view(key);
    // Without an index the hash is not needed; 0 is a placeholder that append does not use.
    std::uint32_t hash = buckets_.empty() ? 0 : hash_of(view);
    size_type found = buckets_.empty() ? scan(view) : probe(view, hash);
    if (found != kNpos) return {iterator(&slots_, found), false};
    // Both are built before the vector may grow: they can refer into it.
    Key owned_key(std::forward<K>(key));
    T value(std::forward<Args>(args)...);
    return {iterator(&slots_, append(std::move(owned_key), std::move(value), hash)), true};
  }
  std::pair<iterator, bool> insert(const value_type& member) {
    return emplace(member.first, member.second);
  }
  std::pair<iterator, bool> insert(value_type&& member) {
    return emplace(std::move(member.first), std::move(member.second));
  }
  template <class It>
  void insert(It first, It last) {
    for (; first != last; ++first) emplace((*first).first, (*first).second);
  }

  template <class K, std::enable_if_t<kKeyLike<K>, int> = 0>
  T& operator[](K&& key) {
    // A missing key is added with a value-initialized T.
    return emplace(std::forward<K>(key)).first->second;
  }

  template <class K, std::enable_if_t<kKeyLike<K>, int> = 0>
  iterator find(const K& key) {
    size_type pos = locate(std::string_view(key));
    return pos == kNpos ? end() : iterator(&slots_, pos);
  }
  template <class K, std::enable_if_t<kKeyLike<K>, int> = 0>
  const_iterator find(const K& key) const {
    size_type pos = locate(std::string_view(key));
    return pos == kNpos ? end() : const_iterator(&slots_, pos);
  }
  template <class K, std::enable_if_t<kKeyLike<K>, int> = 0>
  size_type count(const K& key) const {
    return locate(std::string_view(key)) == kNpos ? 0 : 1;
  }
  template <class K, std::enable_if_t<kKeyLike<K>, int> = 0>
  bool contains(const K& key) const {
    return locate(std::string_view(key)) != kNpos;
  }

  template <class K, std::enable_if_t<kKeyLike<K>, int> = 0>
  size_type erase(const K& key) {
    size_type pos = locate(std::string_view(key));
    if (pos == kNpos) return 0;
    erase_slot(pos);
    // Compaction may move members, so this overload also can invalidate iterators.
    compact_if_sparse(0);
    return 1;
  }
  iterator erase(iterator pos) { return erase(pos, std::next(pos)); }
  iterator erase(iterator first, iterator last) {
    size_type stop = last.pos_;
    // The size is read again on each pass because erase_slot may drop trailing slots or clear the
    // map. Erasing the last of three members leaves two slots, and the stop of 3 is then cut to 2,
    // the new end.
    for (size_type i = first.pos_; i < std::min(stop, slots_.size()); ++i)
      if (slots_[i].live) erase_slot(i);
    stop = std::min(stop, slots_.size());
    return iterator(&slots_, compact_if_sparse(stop));
  }

  // Removes `key` by moving the last member into its place (order not kept).
  bool swap_remove(std::string_view key) {
    size_type pos = locate(key);
    if (pos == kNpos) return false;
    size_type last = slots_.size() - 1;  // the last slot always holds a member
    if (pos == last) {
      erase_slot(pos);
    } else {
      // Both index steps must come before the member is moved, since they find buckets by hashing
      // the keys still in their slots.
      if (!buckets_.empty()) {
        unindex(pos);
        retarget(last, pos);
      }
      // Removing b from a, b, c, d gives a, d, c.
      slots_[pos].member = std::move(slots_[last].member);
      slots_.pop_back();
      --live_;
      // The slot before the removed one may be a hole, and the last slot has to be live.
      drop_trailing_holes();
    }
    compact_if_sparse(0);
    return true;
  }

  // Same members in the same order.
  friend bool operator==(const IndexedMap& a, const IndexedMap& b) {
    // With equal counts, the walk below cannot run past the end of `b`.
    if (a.live_ != b.live_) return false;
    return std::equal(a.begin(), a.end(), b.begin(), [](const value_type& x, const value_type& y) {
      return x.first == y.first && x.second == y.second;
    });
  }
  // Compares member by member in insertion order, key before value, and a map that is a prefix of
  // the other is less. Values for which neither ==, nor < in either direction holds make the
  // result unordered.
  friend std::partial_ordering operator<=>(const IndexedMap& a, const IndexedMap& b) {
    return std::lexicographical_compare_three_way(
        a.begin(), a.end(), b.begin(), b.end(),
        [](const value_type& x, const value_type& y) -> std::partial_ordering {
          if (x.first != y.first) return x.first <=> y.first;
          if (x.second == y.second) return std::partial_ordering::equivalent;
          if (x.second < y.second) return std::partial_ordering::less;
          if (y.second < x.second) return std::partial_ordering::greater;
          return std::partial_ordering::unordered;
        });
  }

 private:
  static std::uint32_t hash_of(std::string_view key) noexcept {
    // Keeps the low 32 bits, the width stored in a Bucket.
    return static_cast<std::uint32_t>(member_hash(key));
  }
  // Works as a modulus only because the table size is a power of two.
  size_type mask() const noexcept { return buckets_.size() - 1; }

  size_type locate(std::string_view key) const {
    return buckets_.empty() ? scan(key) : probe(key, hash_of(key));
  }
  size_type scan(std::string_view key) const {
    // The live check matters for an empty key, since erased slots hold an empty string.
    for (size_type i = head_; i < slots_.size(); ++i)
      if (slots_[i].live && slots_[i].member.first == key) return i;
    return kNpos;
  }
  size_type probe(std::string_view key, std::uint32_t hash) const {
    // Ends because append keeps at least half of the buckets empty. Buckets point at live slots
    // only, so no live check is needed.
    for (size_type b = hash & mask();; b = (b + 1) & mask()) {
      const Bucket& bucket = buckets_[b];
      if (bucket.slot_plus_one == 0) return kNpos;
      if (bucket.hash == hash && slots_[bucket.slot_plus_one - 1].member.first == key)
        return bucket.slot_plus_one - 1;
    }
  }

  // `hash` is meaningful only while the index exists.
  size_type append(Key&& key, T&& value, std::uint32_t hash) {
    if (slots_.size() >= max_size()) throw std::length_error("JSON object too large");
    // Every allocation happens before the map changes, so a failure leaves it as it was.
    std::vector<Bucket> first_index;
    // The 13th member creates the index, with 32 buckets. It then doubles whenever members would
    // fill more than half: the 17th needs 34, so the table goes to 64.
    bool index_now = buckets_.empty() && live_ + 1 > kLinearLimit;
    if (index_now)
      first_index.resize(index_size_for(live_ + 1));
    else if (!buckets_.empty() && (live_ + 1) * 2 > buckets_.size())
      regrow(buckets_.size() * 2);
    slots_.push_back(Slot{value_type(std::move(key), std::move(value)), true});
    ++live_;
    size_type pos = slots_.size() - 1;
    if (index_now) {
      buckets_.swap(first_index);
      // Hashes all members, the new one included, so place must not be called for it as well.
      reindex();
    } else if (!buckets_.empty()) {
      place(pos, hash);
    }
    return pos;
  }

  // The key must not be indexed yet and a bucket must be free; neither is checked.
  void place(size_type pos, std::uint32_t hash) noexcept {
    size_type b = hash & mask();
    while (buckets_[b].slot_plus_one != 0) b = (b + 1) & mask();
    buckets_[b] = Bucket{static_cast<std::uint32_t>(pos + 1), hash};
  }

  static size_type index_size_for(size_type members) {
    size_type size = 32;
    while (size < members * 2) size *= 2;
    return size;
  }

  void regrow(size_type size) {
    // Allocates before the swap, then places entries by their stored hashes without reading any
    // key.
    std::vector<Bucket> old(size);
    old.swap(buckets_);
    for (const Bucket& bucket : old)
      if (bucket.slot_plus_one != 0) place(bucket.slot_plus_one - 1, bucket.hash);
  }

  // Refills the index from the members as they stand; it is already large enough.
  void reindex() noexcept {
    std::fill(buckets_.begin(), buckets_.end(), Bucket{});
    for (size_type i = head_; i < slots_.size(); ++i)
      if (slots_[i].live) place(i, hash_of(slots_[i].member.first));
  }

  size_type bucket_of(size_type pos) const noexcept {
    // The slot must be indexed and still hold its key, otherwise the loop would not find it.
    size_type b = hash_of(slots_[pos].member.first) & mask();
    while (buckets_[b].slot_plus_one != pos + 1) b = (b + 1) & mask();
    return b;
  }

  // Removes the slot's bucket by shifting back the run after it (no tombstones).
  void unindex(size_type pos) noexcept {
    size_type hole = bucket_of(pos);
    for (size_type next = (hole + 1) & mask(); buckets_[next].slot_plus_one != 0;
         next = (next + 1) & mask()) {
      size_type home = buckets_[next].hash & mask();
      // An entry may fill the hole only if its home bucket is not after the hole, counted around
      // the table. With the hole at 5, an entry at 6 with home 6 stays (0 < 1), while one at 7
      // with home 5 moves to 5 (2 >= 2) and leaves the hole at 7. Without this shift, probe would
      // stop early at the gap.
      if (((next - home) & mask()) >= ((next - hole) & mask())) {
        buckets_[hole] = buckets_[next];
        hole = next;
      }
    }
    buckets_[hole] = Bucket{};
  }

  void retarget(size_type from, size_type to) noexcept {
    buckets_[bucket_of(from)].slot_plus_one = static_cast<std::uint32_t>(to + 1);
  }

  void erase_slot(size_type pos) {
    // Must run before the key is cleared, because the bucket is found by hashing it.
    if (!buckets_.empty()) unindex(pos);
    Slot& slot = slots_[pos];
    slot.live = false;
    // Releases the key's and value's contents now, as the hole itself may stay for long.
    Key().swap(slot.member.first);
    slot.member.second = T();
    if (--live_ == 0) {
      // The last member's removal also drops the index, so the map goes back to linear scans.
      clear();
      return;
    }
    drop_trailing_holes();
    // Ends without a bounds check, because at least one live member remains after the old head.
    if (pos == head_)
      while (!slots_[head_].live) ++head_;
  }

  // Needs at least one live member, or it would run off the front of the vector.
  void drop_trailing_holes() noexcept {
    while (!slots_.back().live) slots_.pop_back();
  }

  // Compacts once holes outnumber members; returns where slot `keep` (a member
  // or the end) now is.
  size_type compact_if_sparse(size_type keep) {
    size_type holes = slots_.size() - live_;
    // With 20 members and 20 holes nothing happens; with 19 and 21 the vector is compacted. Small
    // maps may keep up to 12 holes.
    if (holes <= kLinearLimit || holes <= live_) return std::min(keep, slots_.size());
    size_type write = 0;
    size_type moved_keep = kNpos;
    for (size_type read = 0; read < slots_.size(); ++read) {
      // Members before `keep` have been written by now, so `write` is where it will land. If
      // `keep` was the end, the loop never meets it and the new size is returned.
      if (read == keep) moved_keep = write;
      if (!slots_[read].live) continue;
      if (write != read) slots_[write].member = std::move(slots_[read].member);
      // The target may have been a hole, so its flag has to be set again.
      slots_[write].live = true;
      ++write;
    }
    slots_.erase(slots_.begin() + static_cast<difference_type>(write), slots_.end());
    head_ = 0;
    // Every position may have changed, so the stored ones are useless.
    if (!buckets_.empty()) reindex();
    return moved_keep == kNpos ? slots_.size() : moved_keep;
  }

  Slots slots_;
  std::vector<Bucket> buckets_;  // empty while a linear scan is used
  size_type live_ = 0;
  size_type head_ = 0;  // first slot holding a member
};

}  // namespace quorv::json
