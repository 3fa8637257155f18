/*
 * Builds the identity verification screen in viewDidLoad: a white frame with two tabs over two
 * stacked panels, the number field, and the submit and close buttons, all placed by anchors. Tab
 * changes go through uploadBtnClicked, which shows one panel and has updateUploadingHeight reset
 * the frame's and panel's height constants. readUprightPicture reads and checks a picked file,
 * which is then previewed in the uploading panel and moved into the uploaded panel as a local
 * picture on confirm. Submit encodes the local pictures as JPEG and uploads them with the number;
 * success pops the screen.
 */
#include "NameVerifyController.h"

#include "NameVerifyUploadedContainer.h"
#include "app/model/Theme.h"
#include "app/view/ScreenActions.h"
#include "app/view/ScreenExtension.h"
#include "app/view/ThemeControls.h"
#include "app/view/UserButton.h"
#include "app/view/form/TitledField.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/ViewStyle.h"
#include "profile/viewmodel/NameVerifyUploadViewModel.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPushButton>

using namespace kit::anchors;

namespace {
// Frame geometry: each tab is 80 × 30 and sits 5 in from the frame, with 15 below the panel; with
// the 160-high panel the frame is 5 + 30 + 160 + 15 = 210 high.
constexpr qreal tabWidth = 80;
constexpr qreal tabHeight = 30;
constexpr qreal frameInset = 5;
constexpr qreal frameBottom = 15;

// A tab of the frame.
QPushButton *tabButton(const QString &title, const char *name, QWidget *parent) {
    auto *tab = new QPushButton(title, parent);
    tab->setObjectName(QString::fromLatin1(name));
    tab->setFont(Theme::font(Theme::TextStyle::Body));
    tab->setCursor(Qt::PointingHandCursor);
    ThemeControls::styleTab(tab, Theme::boxCornerRadius);
    return tab;
}

// A tab is a plain button (a screen reader presses it like a tap) that looks selected.
void setTabSelected(QPushButton *tab, bool selected) {
    ThemeControls::setTabSelected(tab, selected);
    // The selected state is also given as the accessible description, and being unselected clears
    // it.
    tab->setAccessibleDescription(selected ? QStringLiteral("已选中") : QString());
}

// A file past this is no identity photo; it is refused before its bytes are read.
constexpr qint64 maxPictureBytes = 20 * 1024 * 1024;

struct PickedPicture {
    QImage image;
    QString refusal; // why the file gives no picture, for the member
};

// The picture of a file, turned as its orientation tag says. Its length and header are judged before its
// pixels are read, and nothing of it is written anywhere.
PickedPicture readUprightPicture(const QUrl &fileUrl) {
    const QString unreadable = QStringLiteral("图片无法读取，请重新选择");
    QFile file(fileUrl.toLocalFile());
    // A URL that is not a local file is refused before any open attempt; both failures give the
    // same message.
    if (!fileUrl.isLocalFile() || !file.open(QIODevice::ReadOnly))
        return {{}, unreadable};
    // The length is checked before anything is read; exactly 20 × 1024 × 1024 bytes still passes.
    if (file.size() > maxPictureBytes)
        return {{}, QStringLiteral("图片不能大于20MB，请重新选择")};
    QImageReader reader(&file);
    // The orientation tag is applied while reading, so the image comes out upright.
    reader.setAutoTransform(true);
    // canRead judges the header for a supported format without decoding pixels.
    if (!reader.canRead())
        return {{}, QStringLiteral("所选文件不是图片，请重新选择")};
    const QImage image = reader.read(); // a header that claims too many pixels reads as null
    // A good image comes back with an empty refusal; a null one gets the generic unreadable
    // message.
    return {image, image.isNull() ? unreadable : QString()};
}
} // namespace

NameVerifyController::NameVerifyController(QObject *parent)
    : BaseViewController(parent), m_uploadViewModel(std::make_shared<NameVerifyUploadViewModel>()) {}

NameVerifyController::~NameVerifyController() = default;

QWidget *NameVerifyController::container() {
    // Each accessor loads the view first, so the widgets exist when they are returned.
    loadViewIfNeeded();
    return m_container;
}
QPushButton *NameVerifyController::uploadingBtn() {
    loadViewIfNeeded();
    return m_uploadingBtn;
}
QPushButton *NameVerifyController::uploadedBtn() {
    loadViewIfNeeded();
    return m_uploadedBtn;
}
NameVerifyUploadingContainer *NameVerifyController::uploadingContainer() {
    loadViewIfNeeded();
    return m_uploadingContainer;
}
NameVerifyUploadedContainer *NameVerifyController::uploadedContainer() {
    loadViewIfNeeded();
    return m_uploadedContainer;
}
TitledField *NameVerifyController::IDTextField() {
    loadViewIfNeeded();
    return m_IDTextField;
}
QPushButton *NameVerifyController::submitBtn() {
    loadViewIfNeeded();
    return m_submitBtn;
}
QPushButton *NameVerifyController::closeBtn() {
    loadViewIfNeeded();
    return m_closeBtn;
}

void NameVerifyController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    makeTabs();
    makeForm();
    placeViews();
    // The widgets are made and placed before they are filled; uploadBtnClicked(0) last selects the
    // first tab and sets the heights.
    m_uploadedContainer->setRemoteUrls(modelData.list);
    m_IDTextField->setText(modelData.idNumber);
    uploadBtnClicked(0);
}

void NameVerifyController::makeTabs() {
    m_container = new QWidget(view());
    m_container->setObjectName(QStringLiteral("container"));
    ThemeControls::styleRoundedBox(m_container, Theme::white(), Theme::boxCornerRadius);
    m_uploadingBtn = tabButton(QStringLiteral("上传档案"), "uploadingBtn", m_container);
    m_uploadedBtn = tabButton(QStringLiteral("已上传"), "uploadedBtn", m_container);
    connect(m_uploadingBtn, &QPushButton::clicked, this, [this] { uploadBtnClicked(0); });
    connect(m_uploadedBtn, &QPushButton::clicked, this, [this] { uploadBtnClicked(1); });
    m_uploadingContainer = new NameVerifyUploadingContainer(m_container);
    // The controller receives the panel's placeholder, confirm and cancel taps.
    m_uploadingContainer->setDelegate(this);
    m_uploadedContainer = new NameVerifyUploadedContainer(m_container);
}

void NameVerifyController::makeForm() {
    QWidget *root = view();
    m_IDTextField = new TitledField(QStringLiteral("身份证号"), QStringLiteral("请输入您的身份证号"), root);
    m_IDTextField->setObjectName(QStringLiteral("IDTextField"));
    auto *submitBtn = new UserButton(QStringLiteral("提交"), Theme::ButtonShape::Soft, root);
    submitBtn->setFont(Theme::font(Theme::TextStyle::Body));
    submitBtn->setEnabled(true);
    m_submitBtn = submitBtn;
    m_submitBtn->setObjectName(QStringLiteral("submitBtn"));
    m_closeBtn = new QPushButton(QStringLiteral("关闭"), root);
    m_closeBtn->setObjectName(QStringLiteral("closeBtn"));
    m_closeBtn->setFont(m_submitBtn->font());
    ThemeControls::styleFilledButton(m_closeBtn, Theme::gray(), Theme::white(), submitBtn->cornerRadius());
    // submitBtnClicked moves the hold on to runUpload only when both checks pass; an early return
    // drops it there.
    SubmitGuard::attach(m_submitBtn, [this](SubmitGuard::Hold hold) { submitBtnClicked(std::move(hold)); });
    connect(m_closeBtn, &QPushButton::clicked, this, &NameVerifyController::closeBtnClicked);
}

void NameVerifyController::placeViews() {
    QWidget *root = view();
    kit::AnchorLayout *layout = kit::AnchorLayout::of(root);
    // The view starts below the bar; the frame grows with the tab area.
    layout->place(m_container)
        .top(topOf(root) + 10)
        .left(leftOf(root) + Theme::margin)
        .right(rightOf(root) - Theme::margin)
        .height(frameInset + tabHeight + oldUploadingContainerH + frameBottom);
    layout->place(m_uploadingBtn)
        .left(leftOf(m_container) + frameInset)
        .top(topOf(m_container) + frameInset)
        .size(QSizeF(tabWidth, tabHeight));
    layout->place(m_uploadedBtn)
        .top(topOf(m_uploadingBtn))
        .left(rightOf(m_uploadingBtn))
        .size(QSizeF(tabWidth, tabHeight));
    layout->place(m_uploadingContainer)
        .left(leftOf(m_uploadingBtn))
        .right(rightOf(m_container) - frameInset)
        .top(bottomOf(m_uploadingBtn))
        .height(oldUploadingContainerH);
    // The uploaded panel takes the uploading panel's place and height, so both overlap and only
    // the visible one shows.
    layout->place(m_uploadedContainer)
        .left(leftOf(m_uploadingContainer))
        .right(rightOf(m_uploadingContainer))
        .top(topOf(m_uploadingContainer))
        .height(heightOf(m_uploadingContainer));
    layout->place(m_IDTextField)
        .top(bottomOf(m_container) + 10)
        .left(leftOf(m_container))
        .right(rightOf(m_container))
        .height(64);
    // Submit runs from the field's left edge to 10 left of the centre; close takes the same width
    // and height against the right edge.
    layout->place(m_submitBtn)
        .left(leftOf(m_IDTextField))
        .top(bottomOf(m_IDTextField) + 55)
        .right(centerXOf(root) - 10)
        .height(44);
    layout->place(m_closeBtn)
        .right(rightOf(m_IDTextField))
        .width(widthOf(m_submitBtn))
        .top(topOf(m_submitBtn))
        .height(heightOf(m_submitBtn));
}

void NameVerifyController::uploadBtnClicked(int tag) {
    // The uploaded tab's state is derived from the uploading tab's, so exactly one is selected;
    // any tag other than 0 selects "已上传".
    setTabSelected(m_uploadingBtn, tag == 0);
    setTabSelected(m_uploadedBtn, !isUploadingSelected());
    m_uploadingContainer->setHidden(!isUploadingSelected());
    // isVisibleTo reads the hidden flag just set even while the screen is not shown, so the
    // uploaded panel is hidden exactly when the uploading one is visible.
    m_uploadedContainer->setHidden(m_uploadingContainer->isVisibleTo(m_container));
    m_uploadedContainer->reload();
    updateUploadingHeight();
}

bool NameVerifyController::isUploadingSelected() const {
    return ThemeControls::isTabSelected(m_uploadingBtn);
}

void NameVerifyController::updateUploadingHeight() {
    // The panel takes the preview height only while its tab is selected and it holds a picture;
    // otherwise it is 160 and the frame 210.
    const bool previewing = isUploadingSelected() && m_uploadingContainer->picture().has_value();
    const qreal height = previewing ? m_newUploadingContainerH : oldUploadingContainerH;
    kit::AnchorLayout *layout = kit::AnchorLayout::of(view());
    layout->setConstant(m_container, kit::Edge::Height, frameInset + tabHeight + height + frameBottom);
    layout->setConstant(m_uploadingContainer, kit::Edge::Height, height);
}

void NameVerifyController::uploadingPlaceholderClicked() {
    presentImagePicker(this, [this](const QUrl &fileUrl) { previewPickedImage(fileUrl); });
}

void NameVerifyController::previewPickedImage(const QUrl &fileUrl) {
    const auto [picture, refusal] = readUprightPicture(fileUrl);
    // A refused file shows its reason and leaves the current preview and heights as they were.
    if (picture.isNull())
        return ScreenActions::showFailureToast(refusal);
    // The preview is half as wide as the panel and keeps the picture's proportions; its height is not
    // bounded.
    const qreal panelWidth = m_uploadingContainer->width();
    // Width over height gives the aspect; e.g. a panel 300 wide and a 1000 × 2000 picture give a
    // preview 150 wide and 300 high.
    const qreal shownHeight = (panelWidth * 0.5) / (qreal(picture.width()) / picture.height());
    m_newUploadingContainerH = shownHeight + NameVerifyUploadingContainer::imageTopInset +
                               NameVerifyUploadingContainer::imageBottomInset +
                               NameVerifyUploadingContainer::bottomViewHeight;
    // The picture is set before the height update, which checks whether the panel holds one.
    m_uploadingContainer->setPicture(picture);
    updateUploadingHeight();
}

void NameVerifyController::uploadingConfirmClicked() {
    const std::optional<QImage> picture = m_uploadingContainer->picture();
    // Without a preview, confirming does nothing.
    if (!picture)
        return;
    m_uploadedContainer->appendLocal(*picture);
    m_uploadingContainer->setPicture(std::nullopt);
    // Switching to "已上传" reloads that panel and, with the preview gone, resets the heights.
    uploadBtnClicked(1);
}

void NameVerifyController::uploadingCancelClicked() {
    m_uploadingContainer->setPicture(std::nullopt);
    updateUploadingHeight();
}

QList<QByteArray> NameVerifyController::collectPictures() const {
    QList<QByteArray> pictures;
    for (const NameVerifyPicture &picture : m_uploadedContainer->pictures()) {
        // Only local pictures are sent; the platform's pictures and null images are skipped.
        if (!picture.isLocal || picture.image.isNull())
            continue;
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        // A picture that fails to encode is left out without a message.
        if (picture.image.save(&buffer, "JPEG", jpegQuality))
            pictures.append(jpeg);
    }
    return pictures;
}

void NameVerifyController::submitBtnClicked(SubmitGuard::Hold hold) {
    const QList<QByteArray> pictures = collectPictures();
    // Pictures are checked before the number, so with neither present only the picture message
    // shows.
    if (pictures.isEmpty())
        return ScreenActions::showFailureToast(QStringLiteral("请上传图片"));
    // Sent as entered: the platform judges the number.
    const QString idNumber = m_IDTextField->text();
    if (idNumber.isEmpty())
        return ScreenActions::showFailureToast(QStringLiteral("请输入身份证号"));
    m_uploadViewModel->parameters = {{QStringLiteral("id_number"), idNumber}};
    m_uploadViewModel->datas = pictures;
    ScreenActions::runUpload(
        this, *m_uploadViewModel, QStringLiteral("上传中..."),
        [this](const RequestOutcome &outcome) { didUpload(outcome); }, std::move(hold));
    // The body is built; neither the pictures nor the number wait in the view model for the answer.
    m_uploadViewModel->datas.clear();
    m_uploadViewModel->parameters.clear();
}

void NameVerifyController::didUpload(const RequestOutcome &outcome) {
    // A failure keeps the screen and everything entered in it; success leaves the screen.
    if (!outcome.isSuccess())
        return;
    ScreenActions::pop(this, true);
}

void NameVerifyController::closeBtnClicked() {
    // Closing leaves the screen without sending; confirmed pictures that were not submitted go
    // with it.
    ScreenActions::pop(this);
}
