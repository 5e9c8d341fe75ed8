// Reading a recipe's photo file: what a camera produces shows (scaled down when too large to hold
// whole), what is not a photo reads as nothing, and reading never changes the file.

#include "core/recipes/recipephotos.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include <functional>
#include <ostream>

namespace {

// Qt's limit on what an image reader allocates, lowered for one test so that a small fixture is
// "too large" as a camera's 9000 x 8000 photo is under the default limit of 256 MB.
class AllocationLimit final
{
public:
    explicit AllocationLimit(int megabytes)
        : m_saved(QImageReader::allocationLimit())
    {
        QImageReader::setAllocationLimit(megabytes);
    }
    ~AllocationLimit() { QImageReader::setAllocationLimit(m_saved); }

private:
    int m_saved;
};

struct PhotoCase {
    const char *what;
    int allocationLimitMegabytes;
    std::function<void(const QString &path)> make;
    QSize expected; // 0 x 0: reads as nothing
};

void PrintTo(const PhotoCase &c, std::ostream *os)
{
    *os << c.what;
}

void saveJpeg(const QString &path, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(qRgb(180, 120, 40));
    ASSERT_TRUE(image.save(path, "JPG"));
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

const PhotoCase kPhotos[] = {
    {"a photo of the frame's size", 256, [](const QString &path) { saveJpeg(path, 366, 274); }, QSize(366, 274)},
    {"a bitmap under a .jpg name", 256,
     [](const QString &path) {
         QImage image(30, 20, QImage::Format_RGB32);
         image.fill(Qt::white);
         ASSERT_TRUE(image.save(path, "BMP"));
     },
     QSize(30, 20)},
    // 1600 x 1200 x 4 bytes is beyond 4 MB: read at half its size.
    {"a photo beyond the allocation limit", 4, [](const QString &path) { saveJpeg(path, 1600, 1200); },
     QSize(800, 600)},
    {"a photo wider than the largest side", 256, [](const QString &path) { saveJpeg(path, 5000, 100); },
     QSize(4096, 81)},
    {"a text file", 256, [](const QString &path) { writeBytes(path, "non sono una foto"); }, QSize(0, 0)},
    {"a cut-off photo", 256,
     [](const QString &path) {
         saveJpeg(path, 64, 64);
         QFile::resize(path, 40);
     },
     QSize(0, 0)},
    {"50 MB of nothing", 256, [](const QString &path) { writeBytes(path, "x"), QFile::resize(path, 50 << 20); },
     QSize(0, 0)},
    {"a folder", 256, [](const QString &path) { QDir().mkdir(path); }, QSize(0, 0)},
    {"no file", 256, [](const QString &) {}, QSize(0, 0)},
};

class RecipePhotoReadTest : public ::testing::TestWithParam<PhotoCase>
{
};

TEST_P(RecipePhotoReadTest, ShowsWhatCanBeShownAndNeverChangesTheFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = RecipePhotos::photoPath(dir.path(), 12);
    GetParam().make(path);
    QFile file(path);
    const QByteArray before = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    file.close();

    const AllocationLimit limit(GetParam().allocationLimitMegabytes);
    const QImage photo = RecipePhotos::read(path);
    EXPECT_EQ(photo.size(), GetParam().expected);

    const QByteArray after = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    EXPECT_TRUE(after == before);
}

INSTANTIATE_TEST_SUITE_P(Photos, RecipePhotoReadTest, ::testing::ValuesIn(kPhotos));

} // namespace
