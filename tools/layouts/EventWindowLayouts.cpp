#include "EventWindowLayouts.h"

#include <functional>
#include <map>

#include "LayoutParts.h"

namespace wsp::layouts {

namespace {

constexpr const char* DARK = "#5A2A10";

Value sprite(const std::string& name, double x, double y, Value list = Value::array()) {
    return element("sprite", name, params({{"x", x}, {"y", y}}), std::move(list));
}

Value group(const std::string& name, double x, double y, Value list = Value::array()) {
    return element("layoutGroup", name, params({{"x", x}, {"y", y}}), std::move(list));
}

Value hidden(Value e) {
    e.objectRef()["params"].set("visible", false);
    return e;
}

// The panel, its ribbon with a title and the close button in the top right corner.
void frame(Value& list, double w, double h, Value title) {
    list.push(image("bg", "window_bg", 0, 0, w, h));
    list.push(image("ribbon", "window_header", (w - 420) / 2, -36, 420, 90));
    list.push(std::move(title));
    list.push(button("containerButton", "_closeButton", w - 56, -16, children({image("closeFace", "button_close", 0, 0, 64, 64)})));
}

Value greenButton(const std::string& name, double x, double y, Value caption) {
    return button("containerButton", name, x, y, children({image(name + "Face", "button_green", 0, 0, 220, 72), std::move(caption)}));
}

// The bubble's row of reward views, drawn at 0.6 of their size.
Value rewardRow() {
    Value row = group("_rewardsContainer", 0, -28);
    row.objectRef()["params"].set("scale", 0.6);
    return row;
}

// The gauge: a tube whose fill rises from its bottom (y 360) to its top (y 20), clipped by a mask
// the ruler makes; three example caps tell it where the fill's top edge stands at a height. The
// stage marks and plain hatch marks go into the marks container; the bubble opens to the left of
// a mark. The table and the flower stand under the gauge in the finale and the pre-level window.
Value rulerControl() {
    Value list = Value::array();
    list.push(hidden(image("_ruler_table2", "ruler_table2", -46, 344, 170, 60)));
    list.push(hidden(image("_ruler_table", "ruler_table", -34, 352, 150, 44)));
    list.push(image("tube", "ruler_bg", 0, 0, 70, 380));
    Value filler = image("_filler", "ruler_filler", 15, 360, 40, 340);
    filler.objectRef()["params"].set("pivotY", 340);
    list.push(filler);
    Value cap = image("_fillerTopImg", "ruler_filler_top", 15, 360, 40, 14);
    cap.objectRef()["params"].set("pivotY", 7);
    list.push(cap);
    Value examples = Value::array();
    for (double y : {360.0, 190.0, 20.0}) {
        Value e = image("example", "ruler_filler_top", 15, y, 40, 14);
        e.objectRef()["params"].set("pivotY", 7);
        examples.push(e);
    }
    list.push(hidden(sprite("_topExamplesContainer", 0, 0, examples)));
    list.push(sprite("_minimumFillPos", 0, 360));
    list.push(sprite("_maximumFillPos", 0, 20));
    list.push(sprite("_marksContainer", 0, 0));
    list.push(hidden(image("_ruler_flower", "ruler_flower", 44, 318, 56, 56)));
    Value bubble = hidden(group("_rewardsBubble", 0, 0,
                                children({image("_rewardsBg", "hint_bubble", -160, -78, 200, 156), rewardRow(),
                                          text("_hintTF", -150, 22, 180, 30, 18, DARK, {}, "")})));
    list.push(bubble);
    return document(element("sprite", "control_event_ruler", Value::object(), std::move(list)));
}

// A stage mark, its origin on the fill's left edge at the stage's height: a bar across the tube,
// the stage's reward (or the reached tick) to the left of the gauge, the count to its right.
Value rulerMark() {
    Value list = Value::array();
    list.push(image("bar", "ruler_mark_bar", -2, -4, 44, 8));
    for (int k = 1; k <= 3; ++k) {
        Value reward = image("_reward" + std::to_string(k), "ruler_reward_" + std::to_string(k), -64, -24, 48, 48);
        list.push(reward);
    }
    list.push(hidden(image("_completedImg", "icon_check", -60, -20, 40, 40)));
    // Left-aligned from just past the tube's right edge (55 from the mark's origin): the count
    // runs neither across the tube nor, in the pre-level window, into the goals panel beside it.
    Value count = text("_levelTf", 57, -15, 34, 30, 20, DARK, {}, "0");
    count.objectRef()["params"].set("hAlign", "left");
    list.push(std::move(count));
    return document(element("sprite", "control_event_ruler_mark", Value::object(), std::move(list)));
}

Value rulerWindow() {
    Value list = Value::array();
    frame(list, 620, 460, text("_titleTf", 130, -26, 360, 64, 30, "#FFFFFF", {}, ""));
    // The event's picture (356 x 196) on the left, the description and the time left under it,
    // never over it, then play. The picture and the ruler (380 high, drawn smaller) stand on the
    // panel's light page, which runs from 67 to 422 down.
    list.push(group("_descriptionPlaceholder", 40, 70));
    list.push(text("_descriptionTf", 40, 268, 400, 50, 20, DARK, {}, ""));
    list.push(text("_timerTf", 40, 318, 400, 38, 26, DARK, {}, ""));
    list.push(greenButton("_playBtn", 130, 362, text("playCaption", 10, 10, 200, 52, 30, "#FFFFFF", "play_button")));
    for (const char* name : {"_rulerContainer", "_rulerRewardContainer"}) {
        list.push(element("sprite", name, params({{"x", 492}, {"y", 74}, {"scale", 0.9}})));
    }
    return window("component_event_ruler_window", 620, 460, std::move(list));
}

// The safe's pictures on the left; the description, the two-part bar (its middle is the unlock
// amount, under the notch) with the three amounts, help and the open button on the right.
Value safeWindow() {
    Value list = Value::array();
    frame(list, 620, 440, text("title", 130, -26, 360, 64, 30, "#FFFFFF", "event_safe_window_title"));
    Value stages = Value::array();
    for (int k = 1; k <= 5; ++k) stages.push(image("stage" + std::to_string(k), "safe_stage_" + std::to_string(k), 0, 0, 170, 170));
    list.push(group("_safeStages", 30, 84, stages));
    list.push(text("_descriptionTf", 214, 62, 376, 110, 20, DARK, {}, ""));
    list.push(image("barBg", "safe_bar_bg", 214, 184, 360, 36));
    list.push(image("_cashProgressFiller", "safe_bar_filler", 219, 189, 350, 26));
    list.push(image("notch", "safe_bar_notch", 390, 178, 8, 48));
    list.push(image("gem", "diamond", 206, 228, 34, 34));
    list.push(text("_cashTf", 240, 228, 110, 34, 22, DARK, {}, "0"));
    list.push(text("_cashValueUnlockTf", 338, 228, 112, 34, 22, DARK, {}, "0"));
    list.push(text("_cashValueMaxTf", 468, 228, 110, 34, 22, DARK, {}, "0"));
    list.push(button("containerButton", "_eventHelpBtn", 40, 292, children({image("helpFace", "button_info", 0, 0, 60, 60)})));
    list.push(button("containerButton", "_openBtn", 264, 312,
                     children({image("_availableBtnBg", "button_green", 0, 0, 280, 76),
                               image("_lockedBtnBg", "button_locked", 0, 0, 280, 76),
                               text("_openTf", 12, 10, 256, 56, 28, "#FFFFFF", {}, "")})));
    return window("component_event_safe_window", 620, 440, std::move(list));
}

// Normal state: the keys collected in the top left, the chest in the middle with the three reward
// stages' key marks under it, play. Cooldown state: the chest alone, the time left and the skip.
Value levelCapWindow() {
    Value list = Value::array();
    frame(list, 620, 460, text("title", 130, -26, 360, 64, 30, "#FFFFFF", "event_levelcap_title"));
    Value keys = Value::array();
    const double keyX[] = {150, 280, 410};
    for (int k = 1; k <= 3; ++k) {
        const std::string n = std::to_string(k);
        keys.push(group("_key" + n, keyX[k - 1], 262,
                        children({image("keyMark" + n, "levelcap_key_mark", 0, 0, 60, 60),
                                  text("_keysLeftTf" + n, 0, 58, 60, 30, 22, DARK, {}, "0")})));
    }
    Value normal = sprite("_normalContainer", 0, 0,
                          children({image("_totalKeysIcon", "levelcap_key_mark", 34, 62, 48, 48),
                                    image("_addedKeyIcon", "levelcap_key_mark", 34, 62, 48, 48),
                                    text("_totalKeysTf", 86, 66, 120, 40, 28, DARK, {}, "0/0"),
                                    group("_chestPlaceholder", 310, 170)}));
    for (const Value& k : keys.asArray()) normal.objectRef()["children"].push(k);
    normal.objectRef()["children"].push(
        greenButton("_playBtn", 200, 358, text("playCaption", 10, 10, 200, 52, 30, "#FFFFFF", "play_button")));
    list.push(normal);
    Value cooldown = hidden(sprite(
        "_cooldownContainer", 0, 0,
        children({group("_chestPlaceholderCooldown", 310, 170), text("cooldownTitle", 110, 248, 400, 36, 22, DARK, "levelcap_cooldown_text"),
                  text("_cooldownTimer", 160, 286, 300, 48, 32, DARK, {}, ""),
                  button("containerButton", "_buyCooldownBtn", 200, 358,
                         children({image("buyFace", "button_green", 0, 0, 220, 72), image("buyCoin", "diamond", 24, 18, 36, 36),
                                   text("_priceTF", 64, 10, 140, 52, 30, "#FFFFFF", {}, "0")}))})));
    list.push(cooldown);
    return window("component_event_levelcap_window", 620, 460, std::move(list));
}

} // namespace

std::optional<Value> eventWindowLayout(const std::string& resourceName) {
    static const std::map<std::string, std::function<Value()>> makers = {
        {"control_event_ruler", rulerControl},
        {"control_event_ruler_mark", rulerMark},
        {"component_event_ruler_window", rulerWindow},
        {"component_event_safe_window", safeWindow},
        {"component_event_levelcap_window", levelCapWindow},
    };
    const auto found = makers.find(resourceName);
    if (found == makers.end()) return std::nullopt;
    return found->second();
}

} // namespace wsp::layouts
