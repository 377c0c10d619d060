// Status results for the errors a person has to read: a file that will not open, a
// store that refuses a write, a document that does not parse. Either a value or one
// message that says what went wrong and where; nothing is thrown across layers.
#pragma once

#include <cassert>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace engine {

// The failure half of a Result: a message for a person (file, field, line, why).
class Error {
 public:
  explicit Error(std::string message) : _message(std::move(message)) {}
  const std::string& Message() const { return _message; }

 private:
  std::string _message;
};

// A value of type T or an Error.
template <typename T>
class [[nodiscard]] Result {
 public:
  Result(T value) : _state(std::in_place_index<0>, std::move(value)) {}
  Result(Error error) : _state(std::in_place_index<1>, std::move(error)) {}

  bool Ok() const { return _state.index() == 0; }
  explicit operator bool() const { return Ok(); }

  T& Value() & {
    assert(Ok());
    return std::get<0>(_state);
  }
  const T& Value() const& {
    assert(Ok());
    return std::get<0>(_state);
  }
  T&& Value() && {
    assert(Ok());
    return std::get<0>(std::move(_state));
  }
  T& operator*() & { return Value(); }
  const T& operator*() const& { return Value(); }
  T* operator->() { return &Value(); }
  const T* operator->() const { return &Value(); }

  // The message of a failed result; empty for a value.
  const std::string& ErrorMessage() const {
    static const std::string kNone;
    return Ok() ? kNone : std::get<1>(_state).Message();
  }
  Error TakeError() && {
    assert(!Ok());
    return std::get<1>(std::move(_state));
  }

 private:
  std::variant<T, Error> _state;
};

// Success or an Error, for operations that give nothing back.
template <>
class [[nodiscard]] Result<void> {
 public:
  Result() = default;
  Result(Error error) : _error(std::move(error)) {}

  bool Ok() const { return !_error.has_value(); }
  explicit operator bool() const { return Ok(); }
  const std::string& ErrorMessage() const {
    static const std::string kNone;
    return _error ? _error->Message() : kNone;
  }
  Error TakeError() && {
    assert(!Ok());
    return std::move(*_error);
  }

 private:
  std::optional<Error> _error;
};

using Status = Result<void>;

}  // namespace engine
