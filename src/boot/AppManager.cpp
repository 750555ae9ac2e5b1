#include "boot/AppManager.h"

namespace sq {
AppManager* AppManager::instance = nullptr;
}  // namespace sq
