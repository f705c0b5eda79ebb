/*
 * Draws two debug aids over the stage: a text box that a tap copies and closes, and a key-driven
 * inspector of the display tree. showNativeText() builds the box on demand. For the inspector,
 * listen() hooks key-down, onKeyDown() picks a display, draw() rebuilds its overlay and
 * switchOff() undoes what that display attached. switchOff() decides what to undo from
 * _currentDisplayKey, so it has to run while that field still holds the old key. The outlines are
 * kept in depth-first tree order, and clicks, wheel steps and digit keys all work on that one
 * list.
 */
#include "core/DebugAppDisplay.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iomanip>
#include <sstream>
#include <typeinfo>

#include "core/ApplicationServices.h"
#include "core/IDebugDisplayElement.h"
#include "core/VisualDisplayHelper.h"
#include "platform/anim/Scheduler.h"
#include "platform/app/Runtime.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/input/TouchEvent.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Quad.h"
#include "platform/native/Clipboard.h"
#include "platform/text/TextField.h"
#include "platform/ui/Button.h"

namespace wsp {

namespace {
// Gap between a text and the edge of its ground on each side, so a ground is 12 wider and 12
// higher than its text box.
constexpr double PADDING = 6;
} // namespace

DebugAppDisplay::DebugAppDisplay(DisplayObjectContainer& stage, BitmapFontPtr font, std::shared_ptr<Clipboard> clipboard)
    : _stage(stage), _font(std::move(font)), _clipboard(std::move(clipboard)) {}

DebugAppDisplay::~DebugAppDisplay() {
    // The overlay's tap listener captures this, so the overlay has to leave its parent before the
    // object is gone.
    if (_overlay) _overlay->removeFromParent();
    // The stage and the scheduler outlive the application's services, which hold the inspector.
    if (_inspected == nullptr) return;
    if (_currentDisplayKey > 0) switchOff();
    _inspected->removeEventListener(Runtime::KEY_DOWN, _keyListener);
}

// Builds the text box with a 1 by 1 ground and an empty field; showNativeText() fills the field
// and then sizes the ground to it.
void DebugAppDisplay::make() {
    _overlay = std::make_shared<Button>();
    _overlay->setName("debug_native_text");
    _ground = std::make_shared<Quad>(1, 1, 0x000000);
    _overlay->addChild(_ground);
    _field = std::make_shared<TextField>(1, 1, std::string(), _font, FONT_SIZE, TEXT_COLOR);
    _field->setAutoSize(TextAutoSize::Both);
    _field->setHAlign(HAlign::Left);
    _field->setTouchable(false);
    _field->setPosition(PADDING, PADDING);
    _overlay->addChild(_field);
    _overlay->addEventListener(Button::TRIGGERED, [this](const Event&) {
        if (_clipboard) _clipboard->setText(_text);
        removeOverlay();
    });
}

// Moving _overlay out leaves it null, which makes the next showNativeText() build a new box.
// Clearing _text keeps the old lines out of that box.
void DebugAppDisplay::removeOverlay() {
    if (!_overlay) return;
    _overlay->removeFromParent();
    // Held until the next overlay: the tap that removes it is still running in its listener.
    _retired = std::move(_overlay);
    _ground.reset();
    _field.reset();
    _text.clear();
}

void DebugAppDisplay::showNativeText(const std::string& text, DisplayObjectContainer* container, bool add) {
    if (!_overlay) make();
    // Adding "a" and then "b" gives "a\nb\n"; showing "b" with add off gives "b\n" alone.
    _text = add ? _text + text + "\n" : text + "\n";
    _field->setText(_text);
    // The ground is measured after the new text is set, because the field sizes itself to its
    // text.
    _ground->setSize(_field->boxWidth() + 2 * PADDING, _field->boxHeight() + 2 * PADDING);
    // Taken out and added again, so it stays above whatever was added since.
    DisplayObjectContainer& parent = container != nullptr ? *container : _stage;
    _overlay->removeFromParent();
    parent.addChild(_overlay);
}

} // namespace wsp

// ---- The display inspector ----

namespace wsp {

namespace {

// Spaces per tree level; the listing starts at level 1, so the stage's own children are indented
// by 6.
constexpr int kIndent = 6;

bool isModifierKey(int code) {
    // Holding the combination presses these on their own; Shift's own code is among them.
    static constexpr int keys[] = {16, 17, 18, 0x400000E0, 0x400000E1, 0x400000E2, 0x400000E3,
                                   0x400000E4, 0x400000E5, 0x400000E6, 0x400000E7};
    return std::find(std::begin(keys), std::end(keys), code) != std::end(keys);
}

// Letters come as lower-case key codes; the display keys are upper-case ones.
int displayKey(int code) { return code >= 'a' && code <= 'z' ? code - 'a' + 'A' : code; }

std::string typeName(const DisplayObject& object) {
    // typeid on a reference to a polymorphic object names its actual class, not DisplayObject.
    const char* mangled = typeid(object).name();
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so the pointer is released with std::free.
    // When the call fails, the mangled name is used instead.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    const std::size_t colon = name.rfind("::");
    if (colon != std::string::npos) name.erase(0, colon + 2);
    return name;
}

// Counts the objects below this one at every depth: a container with two children, one of which
// holds three plain objects, gives 2 + 3 = 5.
int descendants(const DisplayObject& object) {
    const auto* container = dynamic_cast<const DisplayObjectContainer*>(&object);
    if (container == nullptr) return 0;
    int n = 0;
    for (int i = 0; i < container->numChildren(); ++i) n += 1 + descendants(*container->getChildAt(i));
    return n;
}

// The object's line in the tree listing and on its outline.
std::string line(const DisplayObject& object) {
    std::string out = "[object " + typeName(object) + "] " + object.name();
    if (const auto* element = dynamic_cast<const IDebugDisplayElement*>(&object)) out += " " + element->debugText();
    if (!object.visible()) {
        out += " INVISIBLE";
        // listTree() does not go into an invisible container, so the count stands for the lines
        // left out: one with three objects below it ends in "INVISIBLE(+3)".
        const int n = descendants(object);
        if (n > 0) out += "(+" + std::to_string(n) + ")";
    }
    return out;
}

void listTree(const DisplayObjectContainer& container, int level, std::string& out, const DisplayObject* skip) {
    for (int i = 0; i < container.numChildren(); ++i) {
        const DisplayObject* child = container.getChildAt(i);
        // The skipped object is matched by address, and its whole subtree stays out of the
        // listing.
        if (child == skip) continue;
        out += std::string(static_cast<std::size_t>(level * kIndent), ' ') + line(*child) + "\n";
        const auto* inner = dynamic_cast<const DisplayObjectContainer*>(child);
        if (inner != nullptr && child->visible()) listTree(*inner, level + 1, out, skip);
    }
}

// The chain of names from the root down, lower-cased: what decides whether an object is part of a window.
std::string nameChain(const DisplayObject& object) {
    std::string chain;
    // Each parent's name is put in front, so an object "Title" inside "BuyDialog" under "root"
    // ends up as "root.buydialog.title." once lower-cased.
    for (const DisplayObject* o = &object; o != nullptr; o = o->parent()) chain = o->name() + "." + chain;
    std::transform(chain.begin(), chain.end(), chain.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return chain;
}

// Rounded down to the given number of decimals and written without trailing zeros.
std::string floored(double value, int decimals) {
    const double f = std::pow(10.0, decimals);
    // The small addend makes up for binary fractions: 0.29 * 100 comes out just under 29 and would
    // otherwise be floored to 0.28. Negative values go away from zero, so -1.25 with one decimal
    // gives -1.3.
    const double v = std::floor(value * f + 1e-9) / f;
    std::ostringstream s;
    s << std::fixed << std::setprecision(decimals) << v;
    std::string out = s.str();
    // Zeros are stripped only when there is a decimal point; without this test a whole number such
    // as 100 would shrink to 1.
    if (out.find('.') != std::string::npos) {
        while (out.back() == '0') out.pop_back();
        if (out.back() == '.') out.pop_back();
    }
    return out == "-0" ? "0" : out;
}

} // namespace

std::shared_ptr<DebugAppDisplay> DebugAppDisplay::inspector(ApplicationServices& app, BitmapFontPtr font) {
    // Later calls return the existing inspector and leave their font argument unused.
    if (app.debugDisplay) return app.debugDisplay;
    // The slot stays empty in this case, so a later call can still make the inspector once both
    // services are set.
    if (app.stage == nullptr || app.scheduler == nullptr) return nullptr;
    auto made = std::make_shared<DebugAppDisplay>(*app.stage, std::move(font), std::make_shared<Clipboard>());
    made->listen(*app.stage, *app.scheduler);
    app.debugDisplay = made;
    return made;
}

void DebugAppDisplay::listen(Stage& stage, Scheduler& scheduler) {
    _inspected = &stage;
    _scheduler = &scheduler;
    _keyListener = stage.addEventListener(Runtime::KEY_DOWN, [this](const Event& e) { onKeyDown(e); });
}

void DebugAppDisplay::onKeyDown(const Event& event) {
    const Value& data = event.data();
    // Key code 115, a lower-case s, becomes 83 and so matches IDEBDISPLAY_VISUAL.
    const int code = displayKey(data["keyCode"].asInt());
    const bool ctrl = data["ctrlKey"].asBool(), shift = data["shiftKey"].asBool(), alt = data["altKey"].asBool();
    if (ctrl && shift) {
        // Without this return, pressing Ctrl and Shift again would itself count as choosing
        // another display and would switch the current one off before the letter arrives.
        if (isModifierKey(code)) return;
        if (code == _currentDisplayKey) {
            switchOff();
            _currentDisplayKey = -1;
            return;
        }
        if (_currentDisplayKey > 0) switchOff();
        _currentDisplayKey = code;
        if (code == EVERYTHING_VISUAL) {
            _onlyUIComponents = !alt;
            _onlyIdebDisplay = false;
        } else if (code == IDEBDISPLAY_VISUAL) {
            _onlyIdebDisplay = true;
        } else if (code == CUSTOM_INFO_BY_KEY) {
            recieveCustomInfo = true;
            if (!_scheduled) {
                // The scheduler is handed a weak pointer, and shared_from_this() needs the
                // inspector to be owned by a shared_ptr, as inspector() makes it. _scheduled keeps
                // it from being added twice.
                _scheduler->add(std::weak_ptr<IAnimatable>(shared_from_this()));
                _scheduled = true;
            }
        }
        draw();
        return;
    }
    // Digits act only while the A display is on, and only with neither Ctrl nor Shift held.
    if (!ctrl && !shift && _currentDisplayKey == EVERYTHING_VISUAL && code >= '0' && code <= '3') relabel(static_cast<char>(code));
}

void DebugAppDisplay::switchOff() {
    // The overlay goes before the outlines are cleared, since the touch listeners set in draw()
    // hold raw pointers to the helpers.
    if (_displayOverlay) _displayOverlay->removeFromParent();
    _displayOverlay.reset();
    if (_currentDisplayKey == EVERYTHING_VISUAL || _currentDisplayKey == IDEBDISPLAY_VISUAL) {
        // Each object is restored while its helper still exists, because clear() destroys the
        // helpers.
        for (const auto& outline : _outlines) outline->restore(_scheduler);
        _outlines.clear();
        if (_frameListener != 0) _inspected->removeEventListener(Runtime::ENTER_FRAME, _frameListener);
        if (_wheelListener != 0) _inspected->removeEventListener(Runtime::MOUSE_WHEEL, _wheelListener);
        // draw() attaches these listeners only when their ids are 0, so the reset lets the next
        // outline display listen again.
        _frameListener = _wheelListener = 0;
    }
    if (_currentDisplayKey == CUSTOM_INFO_BY_KEY) {
        recieveCustomInfo = false;
        if (_scheduled) _scheduler->remove(this);
        _scheduled = false;
    }
}

void DebugAppDisplay::advanceTime(double) {
    if (_currentDisplayKey > 0) draw();
}

void DebugAppDisplay::showText(const std::string& text) {
    auto ground = std::make_shared<Quad>(1, 1, 0x000000);
    auto field = std::make_shared<TextField>(1, 1, text, _font, FONT_SIZE, TEXT_COLOR);
    field->setAutoSize(TextAutoSize::Both);
    field->setHAlign(HAlign::Left);
    field->setTouchable(false);
    field->setPosition(PADDING, PADDING);
    ground->setSize(field->boxWidth() + 2 * PADDING, field->boxHeight() + 2 * PADDING);
    // The ground is added first so that the text is drawn over it.
    _displayOverlay->addChild(ground);
    _displayOverlay->addChild(field);
}

void DebugAppDisplay::draw() {
    // The old overlay is taken off the stage before anything is read, which also keeps it out of
    // the R listing below.
    if (_displayOverlay) _displayOverlay->removeFromParent();
    _displayOverlay = std::make_shared<Sprite>();
    _displayOverlay->setName(OVERLAY_NAME);
    if (_currentDisplayKey == CUSTOM_INFO_BY_KEY) {
        std::string text;
        for (const auto& [label, value] : recievedInfo) text += label + "  " + value + "\n";
        // The pairs are dropped once they are written out, so a frame that received none draws an
        // empty text.
        recievedInfo.clear();
        showText(text);
    } else if (_currentDisplayKey == EVERYTHING) {
        std::string text;
        listTree(*_inspected, 1, text, _overlay.get());
        showText(text);
    } else if (_currentDisplayKey == EVERYTHING_VISUAL || _currentDisplayKey == IDEBDISPLAY_VISUAL) {
        // The walk begins at the stage's children, so the stage itself gets no outline.
        for (int i = 0; i < _inspected->numChildren(); ++i) buildOutlines(*_inspected->getChildAt(i), nullptr, 1);
        for (const auto& outline : _outlines) {
            outline->draw(*_displayOverlay, *_inspected);
            VisualDisplayHelper* o = outline.get();
            outline->sprite()->addEventListener(TouchEvent::TOUCH, [this, o](const Event& e) { onOutlineTouch(*o, e); });
        }
        // Starting at the last outline means that the first wheel step walks back from the end of
        // the list: with 40 outlines the index starts at 39.
        _currentDisplayIndex = _outlines.empty() ? 0 : static_cast<int>(_outlines.size()) - 1;
        if (_wheelListener == 0)
            _wheelListener = _inspected->addEventListener(Runtime::MOUSE_WHEEL, [this](const Event& e) { onWheel(e); });
        if (_onlyIdebDisplay && _frameListener == 0)
            _frameListener = _inspected->addEventListener(Runtime::ENTER_FRAME, [this](const Event&) { relabelDebugElements(); });
    }
    // Added last, the new overlay lies above the stage's other children.
    _inspected->addChild(_displayOverlay);
}

bool DebugAppDisplay::skipped(const DisplayObject& object) const {
    if (_onlyUIComponents) {
        const std::string chain = nameChain(object);
        // The whole chain is tested, not just the object's own name: "root.buydialog.title." is
        // kept, while "root.windowlayer.buydialog." is skipped because an ancestor's name contains
        // "layer".
        if (chain.find("dialog") == std::string::npos || chain.find("layer") != std::string::npos) return true;
    }
    return _onlyIdebDisplay && dynamic_cast<const IDebugDisplayElement*>(&object) == nullptr;
}

void DebugAppDisplay::buildOutlines(DisplayObject& object, VisualDisplayHelper* parent, int level) {
    // The inspector's own drawings are not part of what it inspects.
    if (&object == _overlay.get() || &object == _displayOverlay.get()) return;
    VisualDisplayHelper* mine = nullptr;
    if (!skipped(object)) {
        // The vector holds pointers to the helpers, so the raw parent pointers and the ones in the
        // touch listeners stay valid when it grows. A parent is pushed before its children, which
        // gives the list its depth-first order.
        _outlines.push_back(std::make_unique<VisualDisplayHelper>(object, line(object), parent, _font));
        mine = _outlines.back().get();
    }
    if (auto* container = dynamic_cast<DisplayObjectContainer*>(&object)) {
        // Children of a skipped object are still visited, but they receive a null parent, so their
        // outlines start a new parent chain.
        for (int i = 0; i < container->numChildren(); ++i) buildOutlines(*container->getChildAt(i), mine, level + 1);
    }
}

void DebugAppDisplay::relabelDebugElements() {
    for (const auto& outline : _outlines) {
        // After the first frame the label is the element's debug text alone, without the type and
        // name that line() put in front.
        if (const auto* element = dynamic_cast<const IDebugDisplayElement*>(&outline->target())) outline->setLabel(element->debugText());
    }
}

void DebugAppDisplay::relabel(char digit) {
    for (const auto& outline : _outlines) {
        const DisplayObject& t = outline->target();
        // Each label is built from text() again, so the digits replace one another's additions,
        // and 0 matches no branch and adds nothing.
        std::string label = outline->text();
        if (digit == '1') {
            label += "  scale: " + floored(t.scaleX(), 2) + ", size:(" + floored(t.width(), 0) + "," + floored(t.height(), 0) + ")";
        } else if (digit == '2') {
            label += "  x: " + floored(t.x(), 1) + ", y: " + floored(t.y(), 1);
        } else if (digit == '3') {
            label += std::string(" touchable ") + (t.touchable() ? "true" : "false") + ", alpha" + floored(t.alpha(), 2) +
                     ", visible: " + (t.visible() ? "true" : "false");
        }
        outline->setLabel(label);
    }
}

void DebugAppDisplay::onOutlineTouch(VisualDisplayHelper& outline, const Event& event) {
    const auto& touch = static_cast<const TouchEvent&>(event);
    const Touch* t = touch.getTouch(*outline.sprite());
    // A null touch means that no touch is on this sprite now, which ends the hover just as a
    // finished touch does.
    outline.setHovered(t != nullptr && t->phase != TouchPhase::Ended);
    if (t != nullptr && t->phase == TouchPhase::Ended) select(outline, !outline.selected);
}

// Selecting hides every outline except this one and those on its parent chain; deselecting shows
// them all. The flags of the other outlines are cleared, so at most one is selected at a time.
void DebugAppDisplay::select(VisualDisplayHelper& outline, bool selected) {
    outline.selected = selected;
    for (const auto& o : _outlines) {
        if (o.get() != &outline) o->selected = false;
        bool shown = true;
        if (selected) {
            shown = o.get() == &outline;
            for (VisualDisplayHelper* p = outline.parent(); p != nullptr && !shown; p = p->parent()) shown = p == o.get();
        }
        o->setShown(shown);
    }
}

void DebugAppDisplay::onWheel(const Event& event) {
    if (_outlines.empty()) return;
    const Value& data = event.data();
    const int n = static_cast<int>(_outlines.size());
    for (int i = 0; i < n; ++i) {
        if (!_outlines[static_cast<std::size_t>(i)]->selected) continue;
        // The walk goes on from a clicked outline, and deselecting it first brings back the
        // outlines that the selection had hidden.
        _currentDisplayIndex = i;
        select(*_outlines[static_cast<std::size_t>(i)], false);
        break;
    }
    const double delta = data["deltaY"].asNumber();
    // A positive deltaY steps towards the start of the list, a negative one towards its end, and
    // zero only places the outlines again.
    int step = delta > 0 ? -1 : delta < 0 ? 1 : 0;
    const VisualDisplayHelper* current = _outlines[static_cast<std::size_t>(_currentDisplayIndex)].get();
    if (data["shiftKey"].asBool() && step != 0) {
        if (const VisualDisplayHelper* parent = current->parent()) {
            int jump = 16;
            // With Shift the wheel tries to leave a run of siblings by probing 1, 2, 4, 8 and 16
            // places ahead for an index off the list or under another parent. If siblings fill
            // indexes 10 to 15 and the walk stands on 10, then 11, 12 and 14 still match and 18
            // does not, so it jumps 8. When no probe leaves the run, the jump is 16.
            for (int d = 1; d <= 16; d *= 2) {
                const int at = _currentDisplayIndex + d * step;
                if (at < 0 || at >= n || _outlines[static_cast<std::size_t>(at)]->parent() != parent) {
                    jump = d;
                    break;
                }
            }
            step *= jump;
        }
        // A Shift step covers at least 3 places, also for an outline without a parent, for which
        // nothing is probed.
        if (std::abs(step) < 3) step = step < 0 ? -3 : 3;
    }
    _currentDisplayIndex = std::clamp(_currentDisplayIndex + step, 0, n - 1);
    placeOutlines(data["altKey"].asBool());
}

void DebugAppDisplay::placeOutlines(bool alt) {
    const int n = static_cast<int>(_outlines.size());
    for (int i = 0; i < n; ++i) {
        VisualDisplayHelper& o = *_outlines[static_cast<std::size_t>(i)];
        bool shown = true;
        if (alt) {
            // With Alt only the 14 outlines on either side of the current one stay visible,
            // together with every outline that is the direct parent of another.
            shown = std::abs(i - _currentDisplayIndex) < 15 ||
                    std::any_of(_outlines.begin(), _outlines.end(), [&](const auto& other) { return other->parent() == &o; });
        }
        o.setShown(shown);
        // With the index at 5 of 10 outlines, 0 to 5 are sent to 0 and 6 to 9 to -3000, so
        // stepping back later returns them to their place.
        o.moveTo(i <= _currentDisplayIndex ? 0 : -3000, *_scheduler);
        o.setOnTop(i == _currentDisplayIndex);
    }
}

} // namespace wsp
