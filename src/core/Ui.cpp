#include "core/Ui.h"
namespace sq {
void Ui::ProcessInput() { (void)engine_; }
}  // namespace sq
