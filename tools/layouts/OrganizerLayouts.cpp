/*
 * Builds the organizer book's layouts as Value trees, with coordinates and resource names written
 * as literals. The one entry point looks a resource name up in a table and runs its builder. The
 * builders compose parts from LayoutParts.h, and the small modifiers here change a part's params
 * before it joins its parent's list of children. That list's order matters, since later children
 * are drawn over earlier ones. Element names beginning with an underscore, like the resource
 * names, must stay in step with the code that looks them up.
 */
#include "OrganizerLayouts.h"

#include <functional>
#include <map>

#include "LayoutParts.h"

namespace wsp::layouts {

namespace {

constexpr const char* INK = "#5A2A10";
constexpr const char* WHITE = "#FFFFFF";

// The tabs' pages: one size for both orientations, centred on the stage as the book is.
constexpr double PAGE_W = 580, PAGE_H = 540;

// Takes the element by value, sets one entry in its "params" and hands it back, so calls nest:
// hidden(inert(image(...))) sets both flags on the same element. An entry already under that key
// is replaced.
Value with(Value e, const std::string& key, Value value) {
    e.objectRef()["params"].set(key, std::move(value));
    return e;
}

Value left(Value e) { return with(std::move(e), "hAlign", "left"); }
Value hidden(Value e) { return with(std::move(e), "visible", false); }
// For decoration lying over a button or a row: with touches off, it leaves them to the element
// that handles them.
Value inert(Value e) { return with(std::move(e), "touchable", false); }

Value group(const std::string& name, double x, double y, double w, double h) {
    return element("layoutGroup", name, params({{"x", x}, {"y", y}, {"width", w}, {"height", h}}));
}

// The button's own name and the prefix of its parts differ: "_questsTabBtn" holds
// "_questsTabNormal", "_questsTabSelected" and "_questsTabCaption". Both faces share one place and
// size, so swapping their visibility doesn't shift the tab; the selected one starts hidden. The
// caption starts at 28 because in landscape the tab's first 24 units lie under the cover.
Value tabButton(const std::string& name, const std::string& looks, double x, double y, const std::string& captionKey) {
    return button("containerButton", name, x, y,
                  children({image(looks + "Normal", "organizer_tab", 0, 0, 132, 64),
                            hidden(image(looks + "Selected", "organizer_tab_selected", 0, 0, 132, 64)),
                            inert(text(looks + "Caption", 28, 6, 96, 50, 24, WHITE, captionKey))}));
}

// The book: leather and two pages, the tabs sticking out of its right edge (landscape) or its top
// edge (portrait) under the cover, the close button on its corner.
Value book(bool horizontal) {
    // Both sizes leave room around the 580 x 540 page: 80 at each side and 40 above and below in
    // landscape, 30 and 90 in portrait.
    const double w = horizontal ? 740 : 640, h = horizontal ? 620 : 720;
    Value quests = horizontal ? tabButton("_questsTabBtn", "_questsTab", w - 24, 96, "organizer_tab_quests")
                              : tabButton("_questsTabBtn", "_questsTab", 70, -52, "organizer_tab_quests");
    // The tabs are 132 x 64, so the second clears the first by 16 in landscape (96 + 64 = 160,
    // then 176) and by 18 in portrait (70 + 132 = 202, then 220). A changed face size must be
    // carried into these offsets.
    Value chars = horizontal ? tabButton("_charsTabBtn", "_charsTab", w - 24, 176, "organizer_tab_characters")
                             : tabButton("_charsTabBtn", "_charsTab", 220, -52, "organizer_tab_characters");
    Value close = button("button", "_closeButton", w - 58, -10, children({image("closeFace", "button_close", 0, 0, 64, 64)}));
    // Inside the leather frame, on the page's corner: on the frame's own corner it covered the book's edge.
    Value ruler = hidden(inert(image("_rulerIcon", "icon_ruler_mark", 32, 30, 44, 44)));
    // The tabs come before the cover so that it hides their inner ends; the ruler and the close
    // button come after it to stay on top.
    Value parts = children({quests, chars, image("bookFace", horizontal ? "organizer_book_horizontal" : "organizer_book_vertical", 0, 0, w, h),
                            ruler, close});
    if (horizontal) {
        // The tabs stick out 108 past the right edge and the panel is centred by its bounds: a
        // clear strip as far past the left edge keeps the book, and so the tab's page centred on
        // the stage with it, on the stage's middle.
        const double out = 132 - 24;
        // With w = 740 the strip runs from -108 to 848, where the tabs end (716 + 132), so the
        // bounds' middle is 370, the book's own. It is transparent and takes no touches, but it
        // must stay visible to the bounds.
        parts.push(element("quad", "balance", params({{"x", -out}, {"y", 0}, {"width", w + 2 * out}, {"height", 1}, {"alpha", 0},
                                                      {"touchable", false}})));
    }
    return window(std::string("component_organizer_") + (horizontal ? "horizontal" : "vertical"), w, h, std::move(parts));
}

Value questsTab() {
    // The fill sits 4 inside its 380 x 36 background on every side: 20 + 4 = 24, 114 + 4 = 118,
    // 372 x 28. Its picture starts at the sprite's origin, so the sprite's x is the bar's left
    // end.
    Value filler = element("sprite", "_filler", params({{"x", 24}, {"y", 118}}), children({image("fillFace", "organizer_bar_fill", 0, 0, 372, 28)}));
    Value gift = button("button", "_gift", 452, 16, children({image("giftFace", "gift_box", 0, 0, 112, 112)}));
    Value content = children({
        text("_chapterLabelTf", 10, 0, 420, 46, 34, INK),
        text("_chapterDescriptionTf", 10, 46, 420, 64, 20, INK),
        image("_progressBg", "organizer_bar_bg", 20, 114, 380, 36),
        filler,
        inert(text("_progressTf", 20, 114, 380, 36, 24, WHITE)),
        gift,
        group("_organizerField", 10, 172, 560, 368),
    });
    return window("component_organizer_tab_quests", PAGE_W, PAGE_H, std::move(content));
}

// One quest's row, as wide as the 560 of "_organizerField". The container button comes first and
// spans the row; the picture and the text above it are inert, so a touch on them still counts for
// the row.
Value questRow() {
    Value container = button("containerButton", "_container", 0, 0, children({image("rowFace", "organizer_row_bg", 0, 0, 560, 86)}));
    Value price = button("containerButton", "_getStarsBtn", 420, 15,
                         children({image("plateFace", "organizer_price_plate", 0, 0, 116, 56), inert(text("_valueTf", 8, 4, 54, 48, 30, WHITE)),
                                   inert(image("_starImage", "icon_star", 64, 8, 40, 40))}));
    // Shares the price button's place and size and starts hidden. It is drawn over the price, so
    // showing one calls for hiding the other.
    Value video = hidden(button("containerButton", "_showVideosAdBtn", 420, 15,
                                children({image("videoFace", "button_green", 0, 0, 116, 56), inert(image("videoIcon", "icon_video_ad", 36, 6, 44, 44))})));
    // The tick is drawn about its middle, so it shrinks onto the plate's place.
    Value tick = hidden(inert(element("sprite", "_completeIcon", params({{"x", 478}, {"y", 43}}),
                                      children({image("tickFace", "icon_check", -30, -30, 60, 60)}))));
    return document(element("sprite", "control_organizer", Value::object(),
                            children({container, inert(group("_taskImgContainer", 12, 8, 70, 70)),
                                      inert(left(text("_infoTf", 94, 6, 316, 74, 22, INK))), price, video, tick})));
}

// Three overlapping states of one page: the choice of characters, a single character and the
// locked notice. All start invisible, so the page is blank until one is shown.
Value charactersTab() {
    // The arrows reach 34 past the page on both sides (-34 and 614) and end where the avatars'
    // container begins and ends, at 26 and 554, so they don't cover the avatars.
    Value leftArrow = button("containerButton", "_leftArrowBtn", -34, 190, children({image("leftFace", "button_prev", 0, 0, 60, 60)}));
    Value rightArrow = button("containerButton", "_rightArrowBtn", PAGE_W - 26, 190, children({image("rightFace", "button_next", 0, 0, 60, 60)}));
    Value select = element("sprite", "_selectCharContext", params({{"visible", false}}),
                           children({inert(text("selectTitle", 0, 0, PAGE_W, 46, 34, INK, "organizer_characters_title")),
                                     group("_avatarsContainer", 26, 62, 528, 396), leftArrow, rightArrow}));
    // The description is aligned to the top so that even a short one starts level with the picture
    // at y 160. The return line is the one child here that is not inert.
    Value single = element("sprite", "_singleCharContext", params({{"visible", false}}),
                           children({inert(group("_selectedCharAvatarContainer", 16, 6, 132, 132)),
                                     inert(left(text("_selectedCharName", 166, 8, 400, 46, 34, INK))),
                                     inert(left(text("_selectedCharProfession", 166, 56, 400, 34, 22, INK))),
                                     inert(left(text("_selectedCharFacts", 166, 92, 400, 56, 19, INK))),
                                     inert(group("_selectedCharPicContainer", 16, 160, 200, 200)),
                                     inert(left(with(text("_selectedCharDescription", 236, 160, 330, 300, 19, INK), "vAlign", "top"))),
                                     text("_tapToReturnTf", 0, 486, PAGE_W, 44, 22, INK, "organizer_tap_to_return")}));
    Value locked = element("sprite", "_charNotAvaliableContainer", params({{"visible", false}}),
                           children({image("lockedFace", "window_small_bg", 90, 150, 400, 220),
                                     inert(text("lockedText", 120, 176, 340, 168, 24, INK, "organizer_character_locked"))}));
    return window("component_organizer_tab_characters", PAGE_W, PAGE_H, children({select, single, locked}));
}

// The avatar lies between the back and the "_bounds" picture, inset by 10 on each side of the 124
// square. The lock is drawn last, centred on 62, 62, and starts hidden. The back is the only child
// left open to touches.
Value characterCell() {
    return document(element("sprite", "control_organizer_character", Value::object(),
                            children({image("cellBack", "organizer_cell_locked", 0, 0, 124, 124), inert(group("_avatarContainer", 10, 10, 104, 104)),
                                      inert(image("_bounds", "organizer_cell", 0, 0, 124, 124)),
                                      hidden(inert(image("_lockedIcon", "icon_lock", 36, 34, 52, 56)))})));
}

// Queued with the map's controls although no screen builds it: a reward's picture over its count.
Value rewardCell() {
    return document(element("sprite", "control_reward", Value::object(),
                            children({inert(group("_iconContainer", 0, 0, 96, 96)),
                                      inert(text("_countText", 0, 96, 96, 30, 22, INK))})));
}

} // namespace

std::optional<Value> organizerLayout(const std::string& resourceName) {
    // The table is built once, on the first call, and holds builders, not finished layouts. The
    // two lambdas bind the book's orientation, since the table's functions take no arguments.
    static const std::map<std::string, std::function<Value()>> layouts = {
        {"component_organizer_horizontal", [] { return book(true); }},
        {"component_organizer_vertical", [] { return book(false); }},
        {"component_organizer_tab_quests", questsTab},
        {"control_organizer", questRow},
        {"component_organizer_tab_characters", charactersTab},
        {"control_organizer_character", characterCell},
        {"control_reward", rewardCell},
    };
    const auto found = layouts.find(resourceName);
    if (found == layouts.end()) return std::nullopt;
    // The builder runs on each call, so a caller gets a tree of its own.
    return found->second();
}

} // namespace wsp::layouts
