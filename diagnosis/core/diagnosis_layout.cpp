#include "diagnosis/core/diagnosis_layout.h"

#include "diagnosis/core/diagnosis_design.h"

namespace diagnosis {

namespace {
std::optional<int> NonNegative(int size) { return size >= 0 ? std::optional<int>(size) : std::nullopt; }
}  // namespace

DiagnosisLayout LayOutDiagnosis(int outerWidth, int outerHeight, int frameWidth, int frameHeight) {
    DiagnosisLayout layout;
    layout.frameLeft = outerWidth - (frameWidth + design::kFrameRightMargin);
    layout.frameTop = outerHeight - (frameHeight + design::kFrameBottomMargin);
    layout.reportWidth = NonNegative(outerWidth - design::kReportWidthLess);
    layout.reportHeight = NonNegative(outerHeight - (frameHeight + design::kReportHeightLess));
    return layout;
}

}  // namespace diagnosis
