#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/components/BaseComponentViewer.h"
#include "platform/anim/IAnimatable.h"
#include "platform/geom/Point.h"

namespace wsp {

class Button;
class ChapterPrototype;
class ClipMask;
class DisplayObject;
class DisplayObjectContainer;
class GiftParticleExplosion;
class GiftTweensSequence;
class Image;
class OrganizerItemControl;
class ParticleSystem;
class Quad;
class TextField;
class UserQuestData;

// The quests tab's display ("component_organizer_tab_quests"): the current chapter with its
// progress bar and gift, and one row per open quest, the video-advert row last. It keeps its rows
// and the bar's remembered count between openings: a row paid in one showing shows its tick,
// fades and is removed at the next, the rows below slide up, and each change of the chapter's
// count is animated once. A payment flies one star a price unit from the stars counter into the
// row; a chapter-complete showing fills the bar, shakes the gift and flies it to the middle of
// the stage, where the chapter's reward opens over the book: the tab stays, so the reward stands
// over the chapter's title and its full bar.
//
// Rows are made untouchable until the tab is ready: when the layout's show tweens have ended, or
// 0.3 s after the show at the latest. A quest priced 0 flies nothing and ends its flight at once;
// a chapter-complete showing with no count change to animate runs the gift once the bar shows the
// full count.
class OrganizerQuestsTabViewer : public BaseComponentViewer, public IAnimatable {
public:
    static constexpr const char* ITEM_CLICK = "itemClickButton";
    static constexpr const char* EVENT_STARS_ANIMATION_ENDED = "starsAnimEnd";
    static constexpr const char* GIFT_FLY_COMPLETE = "giftFlyComplete";
    static constexpr const char* EVENT_GIFT_CLICKED = "giftClick";
    static constexpr const char* CLICK_TASK_BUTTON = "click_task_button";
    static constexpr const char* STAR_TEXTURE = "star_map_btn";
    static constexpr const char* SPARKLE_TEXTURE = "character_win_2_1";
    static constexpr const char* COMING_SOON = "chapter_coming_soon";
    static constexpr double READY_DELAY = 0.3;
    static constexpr double BAR_TIME = 2;
    static constexpr std::size_t VISIBLE_ON_ADD = 4;

    // The flight time of star i.
    static double starFlightTime(int i);

    explicit OrganizerQuestsTabViewer(const ComponentViewerArgs& args);
    ~OrganizerQuestsTabViewer() override;

    void show() override;
    void hide() override;
    void advanceTime(double dt) override;
    std::string_view logName() const override { return "OrganizerQuestsTabViewer"; }

    // Appends the records not listed yet; nothing is removed.
    void setDataProvider(const std::vector<std::shared_ptr<UserQuestData>>& quests);
    void initHeader(std::shared_ptr<const ChapterPrototype> chapter, int current, int max);
    // Starts a payment; the seconds after which the stars start flying.
    double startQuestCompleteAnimation(Point starsStartGlobalPos, const std::shared_ptr<UserQuestData>& quest);
    void setCompleteChapter(bool value) { _completeChapter = value; }
    void setNeedShowVideoAdQuest(bool value) { _needShowVideoAdQuest = value; }
    void setGiftBursts(GiftParticleExplosion* bursts) { _bursts = bursts; }
    void setRandom(std::function<double()> random) { _random = std::move(random); }
    // The bar's sparkle trail over the whole fill, as a finished chapter draws it (a debug key).
    void playBarTrail();
    const std::shared_ptr<ParticleSystem>& barTrail() const { return _barTrail; }

    // The first row's highlighted part, for the lessons.
    std::shared_ptr<DisplayObject> getStarsButton() const;
    std::shared_ptr<DisplayObject> namedControl(std::string_view name) const override;
    // The quest of the row at an index, none past the end.
    std::shared_ptr<UserQuestData> rowQuest(std::size_t index) const;

    const std::vector<std::shared_ptr<OrganizerItemControl>>& rows() const { return _rows; }
    const std::vector<std::shared_ptr<UserQuestData>>& dataList() const { return _data; }
    const std::shared_ptr<TextField>& progressText() const { return _progressTf; }
    const std::shared_ptr<TextField>& chapterLabel() const { return _chapterLabelTf; }
    const std::shared_ptr<TextField>& chapterDescription() const { return _chapterDescriptionTf; }
    const std::shared_ptr<DisplayObjectContainer>& field() const { return _organizerField; }
    const std::shared_ptr<DisplayObject>& filler() const { return _filler; }
    const std::shared_ptr<DisplayObject>& progressBg() const { return _progressBg; }
    const std::shared_ptr<Button>& gift() const { return _gift; }
    const std::shared_ptr<Image>& giftCopy() const { return _giftCopy; }
    // The width the fill's mask shows now.
    double maskWidth() const;
    double fillerWidth() const { return _fillerWidth; }
    bool barAnimating() const { return _barAnimating; }
    bool slidePending() const { return _slidePending; }
    bool giftRunning() const { return _giftSequence != nullptr; }
    const std::vector<std::shared_ptr<DisplayObject>>& flyingStars() const { return _flyingStars; }

protected:
    void bindParts(LayoutBindings& bindings) override;
    void tweenComplete() override;

private:
    struct Flight;

    Scheduler* scheduler() const;
    DisplayObjectContainer* stage() const;
    std::string text(const std::string& key) const;
    void readinessStep();
    void addRow(const std::shared_ptr<UserQuestData>& quest);
    void removeRow(const std::shared_ptr<OrganizerItemControl>& row);
    void nameRows();
    void showFinishedRow();
    void onRowTapped(const OrganizerItemControl* row);
    void setRowsTouchable(bool value);
    void showHeader();
    void drawCount(int count, int total);
    void updateBar();
    void startStars(const std::shared_ptr<OrganizerItemControl>& row, std::shared_ptr<UserQuestData> quest, Point from);
    void flyStar(const std::shared_ptr<OrganizerItemControl>& row, const std::shared_ptr<UserQuestData>& quest, int i, int n,
                 Point from, Point to);
    void addSparkle(Point at);
    void startGift();
    void flyGift();
    void giftLanded();
    void removeStageObject(const std::shared_ptr<DisplayObject>& object);
    void clearStageObjects();

    std::shared_ptr<DisplayObjectContainer> _organizerField;
    std::shared_ptr<TextField> _chapterLabelTf;
    std::shared_ptr<TextField> _chapterDescriptionTf;
    std::shared_ptr<TextField> _progressTf;
    std::shared_ptr<DisplayObject> _filler;
    std::shared_ptr<DisplayObject> _progressBg;
    std::shared_ptr<Button> _gift;

    std::vector<std::shared_ptr<UserQuestData>> _data;
    std::vector<std::shared_ptr<OrganizerItemControl>> _rows;
    std::shared_ptr<UserQuestData> _videoAdQuest;
    bool _completeChapter = false;
    bool _needShowVideoAdQuest = false;
    std::shared_ptr<const ChapterPrototype> _chapter;
    int _completed = 0;
    int _total = 0;
    std::optional<int> _remembered;
    bool _barPending = false;
    bool _barAnimating = false;
    std::shared_ptr<OrganizerItemControl> _paidRow;
    std::shared_ptr<UserQuestData> _currentQuest;
    std::shared_ptr<OrganizerItemControl> _finishedRow;
    int _finishedIndex = 0;
    bool _slidePending = false;
    double _timeToSlide = 0;
    std::shared_ptr<Image> _giftCopy;

    double _fillerWidth = 0;
    double _fillerHeight = 0;
    std::shared_ptr<ClipMask> _mask;
    std::shared_ptr<ParticleSystem> _barTrail;
    int _layoutTweens = 0;
    int _completions = 0;
    bool _measured = false;
    bool _shown = false;
    bool _giftStarted = false;
    GiftParticleExplosion* _bursts = nullptr;
    std::unique_ptr<GiftTweensSequence> _giftSequence;
    std::shared_ptr<Quad> _cover;
    std::function<double()> _random;
    // Stars, sparkles and the flying gift live on the stage; they go at hide.
    std::vector<std::shared_ptr<DisplayObject>> _flyingStars;
    std::vector<std::shared_ptr<DisplayObject>> _stageObjects;
    std::vector<std::pair<std::shared_ptr<OrganizerItemControl>, ListenerId>> _rowListeners;
    ListenerId _giftListener = 0;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace wsp
