#pragma once
// Writes an Image as a PNG file (screenshots, art contact sheets).
#include <string>

#include "core/Image.h"

namespace sq {

// False when the image is empty or the file cannot be written.
bool SavePng(const Image& image, const std::string& path);

}  // namespace sq
