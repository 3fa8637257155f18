#pragma once

#include <QImage>
#include <QUrl>

// A picture of the identity screen. One the platform holds has its address (its picture arrives in memory
// later); one picked on this screen has its picture, read once from the file and turned upright, and is
// the only kind that is uploaded. Pictures are told apart by `id`, never by where they stand.
struct NameVerifyPicture {
    int id = 0;
    bool isLocal = false;
    QUrl url;
    QImage image;
};
