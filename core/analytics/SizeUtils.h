#pragma once

namespace Lumbrix::Analytics {

/// Sizes of the analytics events.
class SizeUtils {
public:
    /// Metres as whole millimetres, cut toward zero.
    static int MetersToMillimeters(float meters) { return static_cast<int>(meters * 1000.0f); }
};

}  // namespace Lumbrix::Analytics
