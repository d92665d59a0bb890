#pragma once
// A shared library opened by its file name when first needed, rather than
// linked to the program: the window comes up without loading it, and a
// missing library only disables what needs it. A library or function that
// cannot be found is told once on stderr, in the loader's words.
//
//   static const SharedLibrary library("libfoo.so.1");
//   decltype(&foo_open) open = nullptr;
//   if (library.Find("foo_open", open)) open(...);
#include <string>

namespace host {

class SharedLibrary {
 public:
  explicit SharedLibrary(const char* fileName);
  ~SharedLibrary();
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;

  bool IsOpen() const { return handle_ != nullptr; }
  // The loader's message when the library could not be opened; empty when it
  // was.
  const std::string& LoadError() const { return loadError_; }

  // Sets `function` to the library's function of that name; false (and
  // nullptr) when the library or the function is missing.
  template <typename Function>
  bool Find(const char* name, Function*& function) const {
    function = reinterpret_cast<Function*>(Symbol(name));
    return function != nullptr;
  }

 private:
  void* Symbol(const char* name) const;

  void* handle_;
  std::string loadError_;
};

}  // namespace host
