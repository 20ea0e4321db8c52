#include "diagnosis/core/diagnosis_layout.h"

namespace diagnosis {

namespace {
std::optional<int> NonNegative(int size) { return size >= 0 ? std::optional<int>(size) : std::nullopt; }
}  // namespace

DiagnosisLayout LayOutDiagnosis(int outerWidth, int outerHeight, int frameWidth, int frameHeight) {
    DiagnosisLayout layout;
    layout.frameLeft = outerWidth - (frameWidth + 200);
    layout.frameTop = outerHeight - (frameHeight + 850);
    layout.reportWidth = NonNegative(outerWidth - 300);
    layout.reportHeight = NonNegative(outerHeight - (frameHeight + 650));
    return layout;
}

}  // namespace diagnosis
