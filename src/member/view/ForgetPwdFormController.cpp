/*
 * Builds and lays out the shared recovery form. makeForm creates the box, one field for each
 * object-name and placeholder pair, and the submit button. placeForm then anchors them, so
 * makeForm must run before placeForm inside the subclass's view loading. Each accessor loads the
 * view first, so it returns the built widgets. Edits re-judge whether the button is usable, and
 * presses reach the subclass's submit through SubmitGuard.
 */
#include "ForgetPwdFormController.h"

#include "app/view/ForgetPwdTextField.h"
#include "app/view/ThemeControls.h"
#include "app/view/UserButton.h"

#include <algorithm>

using namespace kit::anchors;

namespace {
constexpr qreal fieldHeight = 55;
}

QWidget *ForgetPwdFormController::container() {
    loadViewIfNeeded();
    return m_container;
}
UserButton *ForgetPwdFormController::submitBtn() {
    loadViewIfNeeded();
    return m_submitBtn;
}
const QList<ForgetPwdTextField *> &ForgetPwdFormController::fields() {
    loadViewIfNeeded();
    return m_fields;
}

void ForgetPwdFormController::makeForm(const QList<std::pair<const char *, QString>> &fields,
                                       const char *buttonName, const QString &buttonTitle) {
    m_container = new QWidget(view());
    m_container->setObjectName(QStringLiteral("container"));
    ThemeControls::styleRoundedBox(m_container, Theme::white(), Theme::boxCornerRadius);
    for (const auto &[objectName, placeholder] : fields) {
        auto *field = new ForgetPwdTextField(m_container);
        field->setObjectName(QString::fromLatin1(objectName));
        field->setPlaceholder(placeholder);
        // Only user edits signal here, so text set from code does not update the button.
        connect(field, &QLineEdit::textEdited, this, &ForgetPwdFormController::editingChanged);
        m_fields.append(field);
    }
    m_submitBtn = new UserButton(view());
    m_submitBtn->setObjectName(QString::fromLatin1(buttonName));
    m_submitBtn->setText(buttonTitle);
    // The hold goes on to submit, which keeps it for as long as the request runs.
    SubmitGuard::attach(m_submitBtn, [this](SubmitGuard::Hold hold) { submit(std::move(hold)); });
}

void ForgetPwdFormController::placeForm(const kit::AnchorTarget &top) {
    QWidget *root = view();
    kit::AnchorLayout *layout = kit::AnchorLayout::of(root);
    // The box is 55 tall per field, so three fields make it 165. The left margin plus horizontal
    // centring give equal gaps on both sides.
    layout->place(m_container)
        .left(leftOf(root) + Theme::margin)
        .centerX(centerXOf(root))
        .top(top)
        .height(fieldHeight * m_fields.size());
    const QWidget *above = nullptr;
    for (ForgetPwdTextField *field : std::as_const(m_fields)) {
        layout->place(field)
            .left(leftOf(m_container))
            .right(rightOf(m_container))
            .height(fieldHeight)
            .top(above ? bottomOf(above) : topOf(m_container));
        above = field;
    }
    // The button is 247 by 44, centred, and sits 20 below the box.
    layout->place(m_submitBtn).size({247, 44}).centerX(centerXOf(root)).top(bottomOf(m_container) + 20);
}

void ForgetPwdFormController::editingChanged() {
    // All fields are checked on each edit, not just the one edited.
    m_submitBtn->setEnabled(
        std::all_of(m_fields.cbegin(), m_fields.cend(),
                    [](const ForgetPwdTextField *field) { return !field->text().isEmpty(); }));
}
