#include "base/PoreReport.h"

namespace sq {

PoreReport PoreReport::hub;

}  // namespace sq
