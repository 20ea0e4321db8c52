#include "config_viewer/core/viewer_layout.h"

namespace config_viewer {

namespace {

platform::TwipsRect Applied(platform::TwipsRect rect, const platform::TwipsChange& placement) {
    if (placement.left) rect.left = *placement.left;
    if (placement.top) rect.top = *placement.top;
    if (placement.width) rect.width = *placement.width;
    if (placement.height) rect.height = *placement.height;
    return rect;
}

// One step's change: a negative size makes the whole step fail, so nothing of it is applied.
platform::TwipsChange Step(platform::TwipsChange placement) {
    if ((placement.width && *placement.width < 0) || (placement.height && *placement.height < 0)) return {};
    return placement;
}

void Merge(platform::TwipsChange& into, const platform::TwipsChange& step) {
    if (step.left) into.left = step.left;
    if (step.top) into.top = step.top;
    if (step.width) into.width = step.width;
    if (step.height) into.height = step.height;
}

}  // namespace

ViewerPlacements LayOutViewer(const ViewerControls& current, int clientWidth, int clientHeight) {
    ViewerControls now = current;
    ViewerPlacements result;
    const int margin = current.label.left;
    // Each change is one step of the layout: what it places joins the control's total, and the control's
    // rectangle follows, for the steps after it.
    const auto applyStep = [](platform::TwipsChange& total, platform::TwipsRect& rect,
                              const platform::TwipsChange& change) {
        const platform::TwipsChange step = Step(change);
        Merge(total, step);
        rect = Applied(rect, step);
    };
    applyStep(result.label, now.label, {margin, margin, std::nullopt, std::nullopt});
    applyStep(
        result.combo, now.combo,
        {margin, now.label.top + now.label.height, clientWidth - 3 * margin - now.readButton.width, std::nullopt});
    applyStep(result.readButton, now.readButton,
              {clientWidth - margin - now.readButton.width, now.combo.top - (now.readButton.height - now.combo.height),
               std::nullopt, std::nullopt});
    applyStep(result.clipboardButton, now.clipboardButton,
              {clientWidth - margin - now.clipboardButton.width, std::nullopt, std::nullopt, std::nullopt});
    applyStep(result.text, now.text, {0, now.combo.top + now.combo.height + margin, clientWidth, std::nullopt});
    applyStep(result.text, now.text, {std::nullopt, std::nullopt, std::nullopt, clientHeight - now.text.top});
    return result;
}

}  // namespace config_viewer
