#pragma once
// What a component's header needs to declare its registration,
//   static void Describe(TypeBuilder<MyComponent>& t);
// without the registry and the JSON library behind it: the source file that
// defines Describe includes engine/scene/Registry.h.

namespace kagi {

template <class T>
class TypeBuilder;

}  // namespace kagi
