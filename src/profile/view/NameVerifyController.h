#pragma once

#include "NameVerifyUploadingContainer.h"
#include "app/view/BaseViewController.h"
#include "app/view/SubmitGuard.h"
#include "profile/viewmodel/NameVerifyListViewModel.h"

#include <memory>

class NameVerifyUploadViewModel;
class NameVerifyUploadedContainer;
class QPushButton;
class TitledField;
class RequestOutcome;

// Identity verification: the tab "上传档案" picks, previews and confirms one picture at a time from a file;
// the tab "已上传" shows the platform's pictures and the confirmed ones. "提交" sends the confirmed pictures
// with the identity number in one upload. Pictures live in memory only, and go with the screen.
class NameVerifyController : public BaseViewController, public NameVerifyUploadingContainerDelegate {
    Q_OBJECT
public:
    static constexpr qreal oldUploadingContainerH = 160;
    // Compression quality of the uploaded JPEG pictures (0 to 100).
    static constexpr int jpegQuality = 30;

    explicit NameVerifyController(QObject *parent = nullptr);
    ~NameVerifyController() override;

    // What the platform already holds; set before the view loads.
    NameVerifyListViewModel::KycImages modelData;

    QWidget *container();
    QPushButton *uploadingBtn();
    QPushButton *uploadedBtn();
    NameVerifyUploadingContainer *uploadingContainer();
    NameVerifyUploadedContainer *uploadedContainer();
    TitledField *IDTextField();
    QPushButton *submitBtn();
    QPushButton *closeBtn();
    NameVerifyUploadViewModel &uploadViewModel() { return *m_uploadViewModel; }
    qreal newUploadingContainerH() const { return m_newUploadingContainerH; }

    // Tag 0: "上传档案", 1: "已上传".
    void uploadBtnClicked(int tag);
    bool isUploadingSelected() const;
    void updateUploadingHeight();
    // The picker's completion: reads the file once into memory and previews it; an unreadable file or one
    // that is no picture shows nothing.
    void previewPickedImage(const QUrl &fileUrl);

    void uploadingPlaceholderClicked() override;
    void uploadingConfirmClicked() override;
    void uploadingCancelClicked() override;

    // "提交"'s action; one upload at a time.
    virtual void submitBtnClicked(SubmitGuard::Hold hold);
    void didUpload(const RequestOutcome &outcome);
    void closeBtnClicked();

protected:
    void viewDidLoad() override;

private:
    void makeTabs();
    void makeForm();
    void placeViews();
    QList<QByteArray> collectPictures() const;

    QWidget *m_container = nullptr;
    QPushButton *m_uploadingBtn = nullptr;
    QPushButton *m_uploadedBtn = nullptr;
    NameVerifyUploadingContainer *m_uploadingContainer = nullptr;
    NameVerifyUploadedContainer *m_uploadedContainer = nullptr;
    TitledField *m_IDTextField = nullptr;
    QPushButton *m_submitBtn = nullptr;
    QPushButton *m_closeBtn = nullptr;
    qreal m_newUploadingContainerH = oldUploadingContainerH;
    std::shared_ptr<NameVerifyUploadViewModel> m_uploadViewModel;
};
