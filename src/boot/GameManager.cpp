#include "boot/GameManager.h"

namespace sq {
GameManager* GameManager::instance = nullptr;
}  // namespace sq
