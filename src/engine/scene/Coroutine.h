#pragma once
// The C++20 coroutine library names, on every toolchain the game builds
// with. The libc++ of the web build's clang 14 has them only in
// <experimental/coroutine>, in std::experimental; there they are named
// into std as well (the compiler itself finds std::experimental's traits).
//
// KAGI_COROUTINE_TAIL_CALLS: 1 where an awaiter may hand control straight to
// another coroutine (await_suspend returning a handle: a tail call); 0 on
// WebAssembly without tail calls (the web build, whose frames yield to the
// browser through Asyncify, which has none), where awaiters resume the
// other coroutine as a plain call instead.

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif

#if defined(__wasm__) && !defined(__wasm_tail_call__)
#define KAGI_COROUTINE_TAIL_CALLS 0
#else
#define KAGI_COROUTINE_TAIL_CALLS 1
#endif
