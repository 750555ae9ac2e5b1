#include "core/Ui.h"
namespace sq {
void Ui::ProcessInput() { (void)engine_; }
void Ui::Render() {}
}  // namespace sq
