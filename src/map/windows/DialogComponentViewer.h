#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/components/BaseComponentViewer.h"
#include "platform/anim/IAnimatable.h"
#include "platform/geom/Rectangle.h"

namespace wsp {

class DialogProto;
class DialogPrototypesCollection;
class DialogReplicaProto;
class DialogCharacterStateProto;
class DialogNotificationControl;
class DisplayObjectContainer;
class Image;
class Quad;
class ScenarioResourcesStorage;
class TextField;
class TouchEvent;

// The dialog window's display ("component_dialog"): a speech bubble whose replica is typed out one
// character a frame, the speaker's name tag, a character picture on each side, an extra picture
// and a prompt to tap once a replica has stood typed out for 5 seconds. It is an animatable of the
// scheduler while a dialog runs: advanceTime types, bobs the arrow and counts the cooldown.
//
// Typing keeps tags whole (a tag appears in one frame, an open font tag is shown closed) and,
// past the first 10 characters, measures the word being typed once a frame so that a word that
// will not fit starts on the next line before it is typed instead of jumping there midway. A "<"
// that no ">" follows is typed as a plain character. A UTF-8 character is typed whole, so no
// broken byte ever shows.
//
// A picture stays while its character, clip and facing stay; a new facing fades it out and back
// in mirrored. A character without a picture (unknown, or its bundle not loaded) shows the
// "unknown" name tag and the dialog goes on. Touches anywhere on the window count, after a
// cooldown: the first completes the typing, the next reads on.
class DialogComponentViewer : public BaseComponentViewer, public IAnimatable {
public:
    static constexpr double CHARACTER_APPEARING_TIME = 0.318;
    static constexpr const char* COMPLETE = "complete";
    static constexpr const char* ERROR_TEXT = "Error: can't find dialog with ident ";

    explicit DialogComponentViewer(const ComponentViewerArgs& args);

    void init(const std::string& dialogId, const DialogPrototypesCollection* dialogsCollection,
              ScenarioResourcesStorage* resourcesStorage);
    void show() override;
    void hide() override;
    void stageResized() override;
    virtual void gotoNextReplica();
    void advanceTime(double time) override;

    std::string_view logName() const override { return "DialogComponentViewer"; }

    // What tests and the launcher read.
    const std::shared_ptr<TextField>& replicaText() const { return _replicaTf; }
    const std::shared_ptr<TextField>& nameText() const { return _nameTf; }
    const std::shared_ptr<TextField>& clickText() const { return _clickTf; }
    const std::shared_ptr<Image>& arrow() const { return _arrowComplete; }
    const std::shared_ptr<DisplayObjectContainer>& bubble() const { return _bubbleLayout; }
    const std::shared_ptr<DisplayObjectContainer>& nameGroup() const { return _nameGroup; }
    const std::shared_ptr<Image>& tail() const { return _tailBg; }
    const std::shared_ptr<Image>& extraPicture() const { return _additionalImage; }
    std::shared_ptr<DisplayObject> pictureAt(const std::string& position) const;
    int replicaIndex() const { return _replicaIndex; }
    const std::string& fullReplicaText() const { return _replicaText; }
    int typedCount() const { return _typed; }
    double cooldown() const { return _cooldown; }

protected:
    void bindParts(LayoutBindings& bindings) override;
    void tweenComplete() override;

    virtual void showNotification(const std::string& labelText, const std::string& messageText,
                                  const std::string& iconTextureName, const std::string& position);
    std::string getTextForReplica(const DialogReplicaProto& replica) const;
    std::string getTextForCharacter(const std::string& charIdent) const;
    // The picture of a character's emotion clip; null when none can be made.
    virtual std::shared_ptr<DisplayObject> getCharacterDisplay(const std::string& characterIdent, const std::string& imageIdent);
    std::string text(const std::string& key) const;

    const std::shared_ptr<DialogReplicaProto>& currentReplica() const { return _replica; }
    // Bounds of the bubble's background in the window's coordinates, taken when a dialog starts.
    const Rectangle& bubbleBounds() const { return _bubbleBounds; }
    double stageWidth() const;
    double stageHeight() const;

    std::shared_ptr<DialogProto> _dialog;
    std::string _dialogId;
    const DialogPrototypesCollection* _dialogs = nullptr;
    ScenarioResourcesStorage* _resources = nullptr;

private:
    // Who stands at a position: the picture and what it shows.
    struct Standing {
        std::shared_ptr<DisplayObject> picture;
        std::string character;
        std::string image;
        double scaleX = 1;
    };

    void onTouch(const TouchEvent& event);
    void typeOne();
    void placeCharacters(const DialogReplicaProto& replica);
    void placeCharacter(const DialogCharacterStateProto& state);
    // Stands a character's picture on its corner of the bubble, facing as `scaleX` says.
    void standOnBubble(DisplayObject& picture, const std::string& position, double scaleX);
    void showUnknown(const std::string& position);
    void turnNameTag(const std::string& position, bool shift);
    void fadeOutPicture(const std::shared_ptr<DisplayObject>& picture);
    void updateExtraPicture(const DialogReplicaProto& replica);
    void showExtraPicture(const std::string& texture, const DialogReplicaProto& replica);
    void finish();
    void fitTouchArea();
    void fitBubble();
    void startWithoutLayout();
    bool joinScheduler();
    void leaveScheduler();

    std::shared_ptr<DisplayObjectContainer> _bubbleLayout;
    std::shared_ptr<DisplayObject> _replicaBg;
    std::shared_ptr<TextField> _replicaTf;
    std::shared_ptr<Image> _arrowComplete;
    std::shared_ptr<DisplayObjectContainer> _nameGroup;
    std::shared_ptr<TextField> _nameTf;
    std::shared_ptr<Image> _tailBg;
    std::shared_ptr<TextField> _clickTf;
    std::shared_ptr<Quad> _touchArea;
    std::shared_ptr<Image> _additionalImage;

    std::shared_ptr<DialogReplicaProto> _replica;
    int _replicaIndex = -1;
    std::string _replicaText;
    // The replica text with every "<" that no ">" follows masked, for the word searches.
    std::string _wordSource;
    int _typed = 0;
    int _previousLines = 0;
    std::map<std::string, Standing> _pictures;
    double _cooldown = 0;
    double _typedOutTime = 0;
    double _arrowBaseY = 0;
    double _arrowPhase = 0;
    double _nameInset = 0;
    bool _firstShowTaken = false;
    bool _takingTouches = false;
    bool _inScheduler = false;
    Rectangle _bubbleBounds;
    ListenerId _touchListener = 0;
    std::shared_ptr<DialogNotificationControl> _popup;
    std::string _popupSide;
    std::vector<std::shared_ptr<DialogNotificationControl>> _leavingPopups;
};

} // namespace wsp
