#include "ads/AdManager.h"

namespace sq {
AdManager* AdManager::instance = nullptr;
}  // namespace sq
