#pragma once

#include <string>

#include "core/components/BaseComponentController.h"

namespace wsp {

class DecorChoiceComponentViewer;
class IStatisticController;

// The decor choice window's logic ("component_decor_choice"). The show parameter is the map's
// change request as a plain object: "variantsImageIdent", "nextAnimation", the item's saved
// "choice" (or null), its prototype's "protoIdent", the step's "animCast" and "data", and two
// calls of the map: "select"(variant, nextAnimationVariant) previews a variant on the item and
// "callback"(variant, nextAnimationVariant) records the confirmed one. The tutorial mode is the
// step "house_decoration_" on "item11". Every selection plays "decor_select" afresh; OK records
// "decorChoiceButton_N", then "decor" ("choice" or "rechoice"), plays "decor_apply" and hides,
// which records "hide".
class DecorChoiceComponentController : public BaseComponentController {
public:
    static constexpr const char* TUTORIAL_CAST = "house_decoration_";
    static constexpr const char* TUTORIAL_ITEM = "item11";

    DecorChoiceComponentController(DecorChoiceComponentViewer& viewer, IBaseController* parent, IStatisticController* statistics);
    ~DecorChoiceComponentController() override;

    void pre_component_show(const Value& params) override;
    void post_component_show() override;
    void component_hide() override;

    const std::string& nextAnimationVariant() const { return _nextAnimationVariant; }
    std::string_view logName() const { return "DecorChoiceComponentController"; }

private:
    void onSelect();
    void onComplete();
    void sendComponentEvent(const std::string& type) const;
    void stopListening();

    DecorChoiceComponentViewer& _viewer;
    IStatisticController* _statistics;
    Value _request;
    std::string _nextAnimationVariant;
    bool _shown = false;
    ListenerId _select = 0;
    ListenerId _complete = 0;
};

} // namespace wsp
