/*
 * Carries either a value or an error as an ordinary return value, without throwing to report
 * failure. A function returns its plain value or make_err(...), and both convert implicitly to its
 * Result; the caller tests ok() before reading either side. The two macros at the end do that test
 * and return the error from the enclosing function.
 */
#pragma once
// Errors as values: a small Result<T, E> (g++ 12 has no std::expected).

#include <cassert>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

namespace quorv {

// A distinct wrapper type marks the failure, so an error is never mistaken for a value, even where
// T and E are the same type.
template <class E>
struct Err {
  E error;
};

template <class E>
Err<std::decay_t<E>> make_err(E&& e) {
  return Err<std::decay_t<E>>{std::forward<E>(e)};
}

template <class T, class E>
class [[nodiscard]] Result {
 public:
  using value_type = T;
  using error_type = E;

  Result(const T& v) : data_(std::in_place_index<0>, v) {}
  Result(T&& v) : data_(std::in_place_index<0>, std::move(v)) {}
  // Lets anything T can be built from be returned directly, such as a string literal for
  // std::string. Result itself is excluded, or copying a non-const Result could pick this
  // constructor where T accepts anything.
  template <class U, class = std::enable_if_t<std::is_constructible_v<T, U&&> &&
                                              !std::is_same_v<std::decay_t<U>, Result> &&
                                              !std::is_same_v<std::decay_t<U>, T>>>
  Result(U&& v) : data_(std::in_place_index<0>, std::forward<U>(v)) {}
  template <class G>
  Result(Err<G>&& e) : data_(std::in_place_index<1>, std::move(e.error)) {}
  template <class G>
  Result(const Err<G>& e) : data_(std::in_place_index<1>, e.error) {}

  bool ok() const { return data_.index() == 0; }
  explicit operator bool() const { return ok(); }

  // Requires ok(). With asserts compiled out, std::get still throws std::bad_variant_access on the
  // wrong side.
  T& value() & {
    assert(ok());
    return std::get<0>(data_);
  }
  const T& value() const& {
    assert(ok());
    return std::get<0>(data_);
  }
  T&& value() && {
    assert(ok());
    return std::get<0>(std::move(data_));
  }
  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }
  T&& operator*() && { return std::move(*this).value(); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }

  E& error() & {
    assert(!ok());
    return std::get<1>(data_);
  }
  const E& error() const& {
    assert(!ok());
    return std::get<1>(data_);
  }
  E&& error() && {
    assert(!ok());
    return std::get<1>(std::move(data_));
  }

  // Copies the held value, so T must be copyable; the fallback argument is evaluated even when it
  // is not needed.
  template <class U>
  T value_or(U&& fallback) const& {
    return ok() ? value() : static_cast<T>(std::forward<U>(fallback));
  }

 private:
  // Index 0 is the value, 1 the error. Access goes by index because access by type would not
  // compile for Result<std::string, std::string>.
  std::variant<T, E> data_;
};

// Success has nothing to store here, so an empty error_ means ok and a default-constructed Result
// is a success.
template <class E>
class [[nodiscard]] Result<void, E> {
 public:
  using value_type = void;
  using error_type = E;

  Result() = default;
  template <class G>
  Result(Err<G>&& e) : error_(std::move(e.error)) {}
  template <class G>
  Result(const Err<G>& e) : error_(e.error) {}

  bool ok() const { return !error_.has_value(); }
  explicit operator bool() const { return ok(); }
  void value() const { assert(ok()); }

  E& error() & {
    assert(!ok());
    return *error_;
  }
  const E& error() const& {
    assert(!ok());
    return *error_;
  }
  E&& error() && {
    assert(!ok());
    return std::move(*error_);
  }

 private:
  std::optional<E> error_;
};

}  // namespace quorv

// Propagate an error from an expression yielding a Result; uses a statement
// expression (GNU C++), which g++ and clang both accept.
#define QUORV_CONCAT_INNER(a, b) a##b
// The extra level expands macro arguments before ## pastes them; the inner macro alone would paste
// the name __LINE__, not its number.
#define QUORV_CONCAT(a, b) QUORV_CONCAT_INNER(a, b)

// The last expression is the value of the whole, moved out of the Result; a named Result passed in
// is therefore left moved-from. The enclosing function must return a type that Err converts to.
#define QUORV_TRY(expr)                                                                          \
  ({                                                                                             \
    auto&& quorv_try_result_ = (expr);                                                           \
    if (!quorv_try_result_.ok()) return ::quorv::make_err(std::move(quorv_try_result_).error()); \
    std::move(quorv_try_result_).value();                                                        \
  })

// The do/while (0) makes this one statement, so it fits an unbraced if/else.
#define QUORV_TRY_VOID(expr)                                                                     \
  do {                                                                                           \
    auto&& quorv_try_result_ = (expr);                                                           \
    if (!quorv_try_result_.ok()) return ::quorv::make_err(std::move(quorv_try_result_).error()); \
  } while (0)
