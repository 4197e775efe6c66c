#include "events/HotSpotLinks.h"

#include "engine/log/Log.h"
#include "events/EventObject.h"
#include "screen/GameController.h"
#include "screen/TextView.h"
#include "screen/ViewController.h"

namespace kagi {
namespace {

EventObject* SpotOf(Component& link) {
    EventObject* spot = link.gameObject().GetComponent<EventObject>();
    if (!spot) Log::Warning(link.gameObject().Path() + ": " + link.TypeName() + " needs an EventObject beside it");
    return spot;
}

}  // namespace

void ViewLink::Describe(TypeBuilder<ViewLink>& t) {
    t.Field("target", &ViewLink::target).Field("transitionEffect", &ViewLink::transitionEffect);
}

void ViewLink::Start() {
    EventObject* spot = SpotOf(*this);
    if (!spot) return;
    Handle<ViewLink> self(this);
    spot->onTouch.push_back([self] {
        ViewLink* link = self.Get();
        ViewController* views = ViewController::Instance();
        if (!link || !views || !link->target) return;
        views->OpenView(link->target.Get(), link->transitionEffect);
    });
}

void TextLink::Describe(TypeBuilder<TextLink>& t) { t.Field("pages", &TextLink::pages); }

void TextLink::Start() {
    EventObject* spot = SpotOf(*this);
    if (!spot) return;
    Handle<TextLink> self(this);
    spot->onTouch.push_back([self] {
        TextLink* link = self.Get();
        GameController* controller = GameController::Instance();
        TextView* window = controller ? controller->TextView.Get() : nullptr;
        if (!link || !window) return;
        window->ShowText(link->pages);
    });
}

}  // namespace kagi
