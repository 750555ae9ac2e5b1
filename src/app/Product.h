#pragma once
// The product's name: the window title, the data folder's name and the program's name in its
// messages. The engine itself is nameless.
namespace sq {
inline constexpr char kProductName[] = "squish";
}  // namespace sq
