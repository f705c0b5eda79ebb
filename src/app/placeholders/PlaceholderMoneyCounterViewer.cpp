/*
 * Keeps the displayed number apart from the real one: _shown is what the label says, _source reads
 * the true amount. While _blocked is set, show() and setSource() leave _shown alone, but
 * updateRealValue() reads the source regardless.
 */
#include "app/placeholders/PlaceholderMoneyCounterViewer.h"

#include <string>

#include "platform/text/TextField.h"

namespace wsp {

void PlaceholderMoneyCounterViewer::setSource(std::function<std::int32_t()> source) {
    _source = std::move(source);
    if (!_blocked) updateRealValue();
}

void PlaceholderMoneyCounterViewer::show() {
    PlaceholderComponentViewer::show();
    if (!_blocked && _source) _shown = _source();
    write();
}

// Changes the display only: from 100, an amount of 25 shows 125 until the source is read again.
void PlaceholderMoneyCounterViewer::incrementValueFake(std::int32_t amount) {
    _shown += amount;
    write();
}

Point PlaceholderMoneyCounterViewer::getTweenTargetPosition() const {
    if (!label()) return {};
    return label()->localToGlobal(Point{label()->width() / 2, label()->height() / 2});
}

void PlaceholderMoneyCounterViewer::updateRealValue() {
    if (_source) _shown = _source();
    write();
}

void PlaceholderMoneyCounterViewer::setShownValue(std::int32_t value) {
    _shown = value;
    write();
}

void PlaceholderMoneyCounterViewer::write() {
    if (label()) label()->setText(componentName() + " " + std::to_string(_shown));
}

} // namespace wsp
