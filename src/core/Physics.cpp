#include "core/Physics.h"
namespace sq {
void Physics::Step(float) { (void)engine_; }
void Physics::DispatchContacts() {}
void Physics::ResetWorld() {}
}  // namespace sq
