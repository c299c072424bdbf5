#include "layouts/Environment.h"

#include <random>

namespace dravlo::diagram::layouts {

std::function<double()> seededRandom(std::uint64_t seed)
{
    // The standard's distributions differ between libraries, so take the 53 bits of a double directly.
    return
        [engine = std::make_shared<std::mt19937_64>(seed)] { return static_cast<double>((*engine)() >> 11) * 0x1p-53; };
}

} // namespace dravlo::diagram::layouts
