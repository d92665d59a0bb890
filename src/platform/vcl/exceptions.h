#pragma once
// The framework's exception classes. A handler that does not catch one lets it
// reach the application's default handler, which shows Message() in an error
// box and lets the program go on.
#include <stdexcept>
#include <string>

class Exception : public std::runtime_error {
 public:
  explicit Exception(const std::string& message) : std::runtime_error(message) {}
  std::string Message() const { return what(); }
};

// A text that is not a number where a number was expected.
class EConvertError : public Exception {
 public:
  using Exception::Exception;
};

// A file that cannot be read or written.
class EInOutError : public Exception {
 public:
  using Exception::Exception;
};

// An operation that the object's state does not allow.
class EInvalidOperation : public Exception {
 public:
  using Exception::Exception;
};

// A printer that cannot take the job.
class EPrinter : public Exception {
 public:
  using Exception::Exception;
};
