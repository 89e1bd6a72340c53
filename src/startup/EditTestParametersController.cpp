/*
 * Turns the text of two input fields into numbers and passes them, like the start and stop
 * presses, to the load test. The test component is looked up on each press, and the press has no
 * effect when there is none.
 */
#include "startup/EditTestParametersController.h"

#include "core/ConvertUtils.h"
#include "startup/ServerTestCtrl.h"

namespace zv {

namespace {
std::string FieldText(const engine::Ref<engine::InputField>& field) {
    engine::InputField* f = field.Get();
    return f ? f->GetText() : std::string();
}
} // namespace

void EditTestParametersController::ApplyTest() {
    // Blanks around the numbers are allowed by the parsers, which is the trim the panel wants.
    const float intensity =
        ConvertUtils::TryParseFloat(FieldText(intensityInput), false, false, false).value_or(ServerTestCtrl::DEFAULT_INTENSITY);
    // The default here covers text that does not parse; a readable 0 or -3 passes on, and
    // SetIntensity replaces it.
    const int cyclus = ConvertUtils::TryParseInt(FieldText(cyclusInput)).value_or(ServerTestCtrl::DEFAULT_CYCLUS);
    if (ServerTestCtrl* test = ServerTestCtrl::Instance()) test->SetIntensity(intensity, cyclus);
}

void EditTestParametersController::StartTest() {
    if (ServerTestCtrl* test = ServerTestCtrl::Instance()) test->StartTest();
}

void EditTestParametersController::StopTest() {
    if (ServerTestCtrl* test = ServerTestCtrl::Instance()) test->StopTest();
}

} // namespace zv
