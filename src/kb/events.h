// What happens in the program that changes which main-menu items are offered, named once for
// every layer: code below the main window reports an event through its context, and the main
// window turns it into menu changes (app/menu_states.h). Nothing here knows the menu.
#pragma once

namespace kb {

// The comments name who reports each event.
//
// A base that can no longer be used is "withdrawn": forgotten by whatever unloads it (the
// unit forgets of each kind of base report it themselves, so no unload can pass the menu by),
// or refused by its own load, which keeps what it read only for the user to edit. A load
// that forgets a base of its own kind before reading a new file tells the menu only how it
// ended: loaded, or withdrawn.
enum class MenuEvent {
    IntroClosed,                       // the intro window's close request
    KnowledgeBaseCleared,              // a rule-base load took its file and forgot every base, before reading it
    RuleBaseLoaded,                    // a load command whose load loaded its base
    ModelBaseLoaded,
    ExactConstraintBaseLoaded,
    UncertainConstraintBaseLoaded,
    AdviceBaseLoaded,
    GraphicsBaseLoaded,
    SoundBaseLoaded,
    RuleBaseWithdrawn,                 // kb::forget_rule_base; a rule-base load that ended without its base;
                                       // a rule-base report whose own search found the base contradictory
    ModelBaseWithdrawn,                // kb::forget_model_base and forget_model_contents; a model-base load ...
    ExactConstraintBaseWithdrawn,      // kb::kasowanie_bazy_ograniczen; an exact-constraint load ...
    UncertainConstraintBaseWithdrawn,  // kb::kasowanie_bazy_ograniczen_p; an uncertain-constraint load ...
    AdviceBaseWithdrawn,               // kb::kasowanie_bazy_rad; an advice-base load ...
    GraphicsBaseWithdrawn,             // kb::kasowanie_bazy_grafiki; a graphics-base load ...
    SoundBaseWithdrawn,                // kb::kasowanie_bazy_melodii; a sound-base load ...
    // After a model-base load withdrew its base, one of these two (the load decides):
    ModelBaseRefused,                  // what it found (a contradiction, alone or joint with the rules;
                                       // numbers used twice) keeps inference and the loads that depend on
                                       // the model base refused until a model base loads cleanly; also the
                                       // joint report, when its own search finds a joint contradiction
    RuleBaseKept,                      // nothing it found stands against the rule base, which is offered
                                       // for inference and those loads again, as after its own load; also
                                       // kb::forget_model_base, when it forgets a refused model base and a
                                       // usable rule base stays
    ExternalContradictionFound,        // powiadom_o_sprzecznosci_1z, at a rule-base load or by its report
    InternalContradictionFound,        // powiadom_o_sprzecznosci_1w
    RedundantRulesFound,               // informuj_nadmiar_p
    ModelContradictionFound,           // informuj_sprzecznosc_mz, at a model-base load
    ModelRuleContradictionFound,       // powiadom_o_sprzecznosci_mr
    ExactJointContradictionFound,      // informuj_sprzecznosc_2, at an exact-constraint load
    ExactJointRedundancyFound,         // informuj_nadmiar_2p
    UncertainJointContradictionFound,  // informuj_sprzecznosc_2p, at an uncertain-constraint load
    UncertainJointRedundancyFound,     // informuj_nadmiar_2pp
    EditorClosedByCloseBox,            // an editor window closed through its close box, saved or not
    ImportReviewConfirmed,             // "&OK" of the review dialog of imported data
};

// How many events there are: every event has its row in the table of menu states.
inline constexpr int kMenuEventCount = static_cast<int>(MenuEvent::ImportReviewConfirmed) + 1;

// Who listens to the events of a running program: the main window while it is open.
class EventSink {
public:
    virtual void report(MenuEvent event) = 0;

protected:
    ~EventSink() = default;
};

}  // namespace kb
