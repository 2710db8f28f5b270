#include "app/shell/FontSizes.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace tk::shell {

const std::vector<float>& StandardFontSizes()
{
    static const std::vector<float> sizes{8,  9,  10, 11, 12, 14, 16, 18,
                                          20, 22, 24, 26, 28, 36, 48, 72};
    return sizes;
}

std::vector<float> BitmapFontSizes(int baseHeight, int dpi)
{
    if (baseHeight <= 0 || dpi <= 0)
        return StandardFontSizes();
    const float dotsPerMm = std::ceil(float(dpi) / 25.4f);
    std::vector<float> sizes;
    for (int i = 1; i <= 10; ++i)
        sizes.push_back(float(i) * float(baseHeight) / (dotsPerMm * 0.3527f));
    return sizes;
}

std::vector<int> FontSizeBoxValues(const std::vector<float>& sizes)
{
    std::vector<int> values;
    // A size beyond the range of int shows as the nearest int.
    for (float s : sizes)
        values.push_back(int(std::clamp<double>(s, INT_MIN, INT_MAX)));
    for (int v = 84; v <= 180; v += 12)
        values.push_back(v);
    for (int v = 182; v <= 200; v += 2)
        values.push_back(v);
    return values;
}

} // namespace tk::shell
