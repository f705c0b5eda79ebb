#include "StoreLayouts.h"

#include <functional>
#include <map>

#include "LayoutParts.h"

namespace wsp::layouts {

namespace {

constexpr const char* DARK = "#5A2A10";
constexpr const char* WHITE = "#FFFFFF";

Value textBox(const std::string& name, double x, double y, double w, double h, double size, const std::string& color,
              const std::string& localizeKey, bool lines = false) {
    Value e = text(name, x, y, w, h, size, color, localizeKey);
    e.objectRef()["params"].set("wordWrap", lines);
    return e;
}

Value ribbon(double windowWidth, const std::string& titleKey) {
    const double w = 400, x = (windowWidth - w) / 2;
    return element("sprite", "ribbon", params({{"x", x}, {"y", -34}}),
                   children({image("ribbonFace", "window_header", 0, 0, w, 86),
                             textBox("titleTf", 40, 8, w - 80, 52, 30, WHITE, titleKey)}));
}

// The icon turns about the middle of the stage: its sprite stands there and the picture is
// centred on the sprite's origin.
Value bankPreloader() {
    Value icon = element("sprite", "_icon", Value::object(), children({image("iconFace", "bank_preloader_icon", -56, -56, 112, 112)}));
    Value centre = element("sprite", "centre", params({{"layoutData", Value::object({{"horizontalCenter", 0}, {"verticalCenter", 0}})}}),
                           children({icon}));
    Value layout = element("layoutGroup", "_layout", Value::object(), children({centre}));
    layout.set("layout", Value::object({{"type", "anchor"}}));
    return document(element("sprite", "component_bank_preloader", Value::object(), children({layout})));
}

// The picture (256 wide, loaded by the window) above the message and the one green button; the
// close button on the panel's corner.
Value noInternet() {
    constexpr double W = 520, H = 540;
    Value list = Value::array();
    list.push(image("bg", "window_bg", 0, 0, W, H));
    list.push(ribbon(W, "no_internet_title"));
    list.push(element("layoutGroup", "_imagePlaceholder", params({{"x", (W - 256) / 2}, {"y", 60}, {"width", 256}, {"height", 256}})));
    list.push(textBox("message", 40, 316, W - 80, 84, 24, DARK, "no_internet_window_description", true));
    list.push(button("containerButton", "_tryAgainBtn", (W - 260) / 2, 414,
                     children({image("tryAgainFace", "button_green", 0, 0, 260, 80),
                               textBox("tryAgainCaption", 16, 10, 228, 58, 28, WHITE, "no_internet_window_button")})));
    list.push(button("button", "_closeBtn", W - 52, -12, children({image("closeFace", "button_close", 0, 0, 64, 64)})));
    // Below the middle: on a landscape stage 650 high the ribbon and the close button clear the
    // HUD's cash counter.
    return window("component_no_internet", W, H, std::move(list), 39);
}

// The hearts row with the flying hearts over it (invisible until they fly), the message, and the
// buy button above the video button: without a video the buy button drops to the video
// button's place (y 478), so the panel reaches well below it.
Value getLives() {
    constexpr double W = 520, H = 600, STEP = 84, HEART = 64;
    const double rowX = (W - 4 * STEP - HEART) / 2;
    Value row = Value::array();
    Value flying = Value::array();
    for (int i = 1; i <= 5; ++i) {
        const double x = (i - 1) * STEP;
        row.push(image("heart" + std::to_string(i), "icon_heart", x, 0, HEART, HEART));
        Value heart = image("_heartIcon_" + std::to_string(i), "icon_heart", x, 0, HEART, HEART);
        heart.objectRef()["params"].set("alpha", 0);
        flying.push(std::move(heart));
    }
    Value list = Value::array();
    list.push(image("bg", "window_bg", 0, 0, W, H));
    list.push(ribbon(W, "get_lives_title"));
    list.push(element("sprite", "hearts", params({{"x", rowX}, {"y", 104}}), std::move(row)));
    list.push(textBox("message", 40, 214, W - 80, 120, 26, DARK, "get_lives_text", true));
    list.push(button("containerButton", "_buyButton", (W - 240) / 2, 380,
                     children({image("buyFace", "button_green", 0, 0, 240, 86), image("cashSign", "diamond", 34, 19, 48, 48),
                               textBox("_priceTF", 90, 12, 120, 56, 36, WHITE, {})})));
    list.push(button("containerButton", "_playVideoButton", (W - 240) / 2, 478,
                     children({image("videoFace", "button_blue", 0, 0, 240, 86), image("videoSign", "icon_video_ad", 18, 15, 56, 56),
                               textBox("videoCaption", 80, 14, 144, 52, 26, WHITE, "get_lives_video")})));
    list.push(element("sprite", "_itemContainer", params({{"x", rowX}, {"y", 104}}), std::move(flying)));
    list.push(button("button", "_closeButton", W - 52, -12, children({image("closeFace", "button_close", 0, 0, 64, 64)})));
    // Drawn smaller and below the middle: on a landscape stage 650 high the ribbon and the close
    // button then clear the HUD's row and its cash counter.
    return window("component_get_lives", W, H, std::move(list), 44, 0.86);
}

// The bank's pack rows: the cash amount beside its coin, the price on the green buy button at the
// right. The booster row adds the pack's title above and its reward items below the amount.
Value bankBuyButton(double x, double y) {
    return button("containerButton", "_buyContainer", x, y,
                  children({image("buyFace", "button_green", 0, 0, 180, 76), textBox("_priceTF", 10, 12, 160, 52, 26, WHITE, {})}));
}

Value cashBankRow() {
    constexpr double W = 540, H = 100;
    Value list = Value::array();
    list.push(image("_background", "buy_turns_item_bg", 0, 0, W, H));
    list.push(image("cashSign", "diamond", 24, 18, 64, 64));
    // The pack's title above its amount, as on the other rows.
    list.push(textBox("_title", 100, 6, 200, 32, 24, DARK, {}));
    list.push(textBox("_valueTextField", 100, 38, 200, 54, 36, DARK, {}));
    list.push(bankBuyButton(W - 200, 12));
    return document(element("sprite", "control_cash_bank", Value::object(), std::move(list)));
}

// A badge on the row's top-left corner: a small ribbon with its word.
Value bankBadge(const std::string& name, const std::string& face, const std::string& key) {
    Value badge = element("sprite", name, params({{"x", 10}, {"y", 6}}),
                          children({image(name + "Face", face, 0, 0, 132, 40), textBox(name + "Caption", 6, 4, 120, 32, 22, WHITE, key)}));
    badge.objectRef()["params"].set("visible", false);
    return badge;
}

// The pack's picture at the left (one of six, the others dropped by the row), its title and
// cash beside it, its rewards under them, the buy button at the right; a novice pack glows and
// wears the sale badge, a hit the hit badge.
Value boosterBankRow() {
    constexpr double W = 540, H = 140;
    Value list = Value::array();
    list.push(image("_background", "buy_turns_item_bg", 0, 0, W, H));
    Value frame = image("_noviceFrame", "reward_bg", 0, 0, W, H);
    frame.objectRef()["params"].set("alpha", 0.35);
    frame.objectRef()["params"].set("visible", false);
    list.push(std::move(frame));
    for (int k = 1; k <= 6; ++k) list.push(image("_pack" + std::to_string(k), "pack_" + std::to_string(k), 16, 32, 120, 100));
    list.push(textBox("_title", 144, 8, 190, 32, 24, DARK, {}));
    list.push(image("cashSign", "diamond", 144, 42, 44, 44));
    list.push(textBox("_valueTextField", 192, 40, 150, 48, 34, DARK, {}));
    // Three rewards fit between the amount's column and the buy button at three quarters of
    // their size.
    list.push(element("sprite", "_itemsContainer", params({{"x", 144}, {"y", 96}, {"scale", 0.75}})));
    list.push(bankBuyButton(W - 196, 32));
    list.push(bankBadge("_saleContainer", "button_red", "bank_badge_novice"));
    list.push(bankBadge("_hitContainer", "button_orange", "bank_badge_hit"));
    return document(element("sprite", "control_booster_bank", Value::object(), std::move(list)));
}

// One reward of a pack: its icon (the row shows the one of its kind) and its count beside it.
Value bankRewardItem() {
    Value list = Value::array();
    for (int k = 1; k <= 5; ++k) list.push(image("_booster_" + std::to_string(k), "booster_" + std::to_string(k), 0, 0, 40, 40));
    for (int k = 1; k <= 3; ++k) list.push(image("_start_booster_" + std::to_string(k), "start_booster_" + std::to_string(k), 0, 0, 40, 40));
    list.push(image("_heart_unlim", "icon_heart_unlim", 0, 0, 40, 40));
    list.push(textBox("_valueTF", 42, 4, 44, 34, 24, DARK, {}));
    return document(element("sprite", "control_bank_reward_item", Value::object(), std::move(list)));
}

// The visible list runs from under the ribbon to 5 px above the more-items button, whose place
// the full list takes over.
Value newBank() {
    constexpr double W = 600, H = 620, LIST_W = 540, LIST_Y = 76, LIST_H = 420;
    Value list = Value::array();
    // The window is centred by its bounds, which take in the whole list, masked rows too: a
    // tall untouchable line about the panel's middle keeps them symmetric however long the
    // list is or wherever it is scrolled, so the window stays put.
    Value keel = element("quad", "centreKeel", params({{"x", W / 2}, {"y", H / 2 - 4000}, {"width", 1}, {"height", 8000}, {"color", DARK}}));
    keel.objectRef()["params"].set("alpha", 0);
    keel.objectRef()["params"].set("touchable", false);
    list.push(std::move(keel));
    list.push(image("bg", "window_bg", 0, 0, W, H));
    list.push(ribbon(W, "bank_title"));
    Value area = element("quad", "listArea", params({{"width", LIST_W}, {"height", LIST_H}, {"color", DARK}}));
    area.objectRef()["params"].set("alpha", 0);
    list.push(element("sprite", "_maskedContainer", params({{"x", (W - LIST_W) / 2}, {"y", LIST_Y}}),
                      children({area, element("sprite", "_bankItemsContainer")})));
    Value more = button("containerButton", "_moreItemsButton", 0, 0,
                        children({image("moreFace", "button_blue", 0, 0, 300, 76),
                                  textBox("moreCaption", 16, 12, 268, 52, 28, WHITE, "bank_more_items")}));
    list.push(element("sprite", "_moreItemsButtonContainer", params({{"x", (W - 300) / 2}, {"y", LIST_Y + LIST_H + 5}}),
                      children({more})));
    list.push(button("button", "_closeButton", W - 52, -12, children({image("closeFace", "button_close", 0, 0, 64, 64)})));
    return window("component_new_bank", W, H, std::move(list), 18);
}

} // namespace

std::optional<Value> storeLayout(const std::string& name) {
    static const std::map<std::string, std::function<Value()>> layouts = {
        {"component_bank_preloader", bankPreloader},
        {"component_no_internet", noInternet},
        {"component_get_lives", getLives},
        {"component_new_bank", newBank},
        {"control_cash_bank", cashBankRow},
        {"control_booster_bank", boosterBankRow},
        {"control_bank_reward_item", bankRewardItem},
    };
    const auto found = layouts.find(name);
    if (found == layouts.end()) return std::nullopt;
    return found->second();
}

} // namespace wsp::layouts
