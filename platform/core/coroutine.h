// C++20 coroutines from <coroutine>, or from <experimental/coroutine> where the standard library
// is older (the browser build's): the names the engine uses are brought into std either way.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
