#pragma once
// Where the diagnosis window's resize puts the button frame and the report box. All values in twips.
#include <optional>

namespace diagnosis {

struct DiagnosisLayout {
    int frameLeft = 0;
    int frameTop = 0;
    std::optional<int> reportWidth;   // absent: the width would be negative, the box keeps its own
    std::optional<int> reportHeight;  // absent: likewise for the height
};

// outerWidth/outerHeight: the window's outer size (borders, caption and menu bar included).
// frameWidth/frameHeight: the frame's fixed size. The frame keeps its margins to the right and bottom edges; the
// report box fills the rest from its fixed place (diagnosis_design.h).
DiagnosisLayout LayOutDiagnosis(int outerWidth, int outerHeight, int frameWidth, int frameHeight);

}  // namespace diagnosis
