#include "scenes/StartView.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "screen/ViewController.h"

namespace kagi {

void StartView::Describe(TypeBuilder<StartView>& t) { t.Field("View", &StartView::View); }

void StartView::Update() {
    ViewController* views = ViewController::Instance();
    BaseView* view = View.Get();
    if (views == nullptr || view == nullptr) {
        Log::Warning(gameObject().Path() + ": StartView: no view to open" +
                     (views == nullptr ? " (no view controller)" : ""));
    } else {
        views->OpenView(view, true);  // as a touch opens it: the effect shows its picture and backdrop
    }
    world().Destroy(&gameObject());
}

}  // namespace kagi
