// Every picture the program's classes name is installed: the program is started from a copy of
// the real run tree and, while it runs, every class of the class libraries its catalogue loads
// is made by name, as DoForm and the toolbars make them; every picture that the object or one
// of its parts names (a button's or an image's picture, a toolbar button's, the pictures a
// class keeps by name, such as its yes and no marks) must be a file of the installation that
// the program reads as a picture. A missing one leaves a caption-less button blank, or showing its caption.
#include "core/app/picturefile.h"
#include "forms/ctoolbarbutton.h"
#include "platform/env/setcommand.h"
#include "platform/error.h"
#include "platform/object/classregistry.h"
#include "platform/object/modulelist.h"
#include "platform/ui/keyboardbuffer.h"
#include "platform/ui/picture.h"
#include "platform/ui/scriptedui.h"
#include "progs/startup.h"
#include "support/runtreecopy.h"

#include <QMetaProperty>
#include <QRegularExpression>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

bool namesAPicture(const QString& text) {
    static const QRegularExpression picture(QStringLiteral("\\.(bmp|ico|cur|jpg|gif|png)$"),
                                            QRegularExpression::CaseInsensitiveOption);
    return picture.match(text.trimmed()).hasMatch();
}

// The pictures an object names: its toolbar picture and its text properties that name a file of
// a picture's kind.
QStringList picturesOf(const QObject& o) {
    QStringList names;
    if (const auto* b = qobject_cast<const ctoolbarbutton*>(&o); b && !b->picture().isEmpty()) names << b->picture();
    const QMetaObject* meta = o.metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty p = meta->property(i);
        if (p.typeId() != QMetaType::QString) continue;
        const QString value = p.read(&o).toString();
        if (namesAPicture(value)) names << value;
    }
    for (const QByteArray& name : o.dynamicPropertyNames()) {
        const QString value = o.property(name.constData()).toString();
        if (namesAPicture(value)) names << value;
    }
    return names;
}

struct Found {
    QStringList classes;           // the classes made
    QSet<QString> pictures;        // every picture named, as named
    QStringList missing;           // "class: picture" of those not installed
};

Found checkEveryClass() {
    Found found;
    const QStringList libraries = rt::loadedModules(rt::ModuleKind::ClassLibrary).names();
    for (const QString& library : libraries)
        for (const QString& name : rt::ClassRegistry::instance().classesOf(library)) {
            std::unique_ptr<QObject> made;
            try {
                made = rt::ClassRegistry::instance().create(name);
            } catch (const rt::Error&) {
                continue; // a class that refuses to be made without its context names nothing here
            }
            if (!made) continue;
            found.classes << name;
            QList<QObject*> parts = made->findChildren<QObject*>();
            parts.prepend(made.get());
            for (const QObject* part : parts)
                for (const QString& picture : picturesOf(*part)) {
                    found.pictures << picture;
                    if (rt::ui::pictureImage(pictureFile(picture)).isNull())
                        found.missing << name + QStringLiteral(": ") + picture;
                }
        }
    found.missing.removeDuplicates();
    return found;
}

} // namespace

TEST(InstalledPictures, EveryPictureAClassNamesIsAFileOfTheInstallation) {
    const RunTreeCopy tree;
    rt::ui::ScriptedUi ui;
    Found found;
    bool ran = false;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        ran = true;
        found = checkEveryClass();
        rt::ui::KeyboardBuffer::instance().push(Qt::ALT | Qt::Key_F4);
    });
    timer.start(0);
    EXPECT_EQ(qvmain(), 0);
    rt::ui::KeyboardBuffer::instance().clear();
    ASSERT_TRUE(ran);
    EXPECT_TRUE(found.missing.isEmpty()) << found.missing.join(QStringLiteral("\n")).toStdString();
    // The check reached the toolbars, forms and tiles that name pictures.
    for (const char* name : {"cnavtoolbar", "cTarvoListToolBar", "SecurityToolbar", "MainToolbar", "csecuritysetup",
                             "cwizardform", "cpopupbutton"})
        EXPECT_TRUE(found.classes.contains(QString::fromLatin1(name), Qt::CaseInsensitive)) << name;
    for (const char* picture : {"..\\graphics\\agent.bmp", "..\\graphics\\unitinsp.bmp", "..\\graphics\\waitlist.bmp",
                                "..\\graphics\\reports.bmp", "..\\graphics\\sec.bmp", "..\\graphics\\yes.bmp"})
        EXPECT_TRUE(found.pictures.contains(QString::fromLatin1(picture))) << picture;
}

// The check itself: a class that names a picture the installation lacks is reported.
TEST(InstalledPictures, APictureThatIsNotInstalledIsReported) {
    const RunTreeCopy tree;
    ASSERT_TRUE(QFile::remove(tree.file(QStringLiteral("graphics/unit.bmp"))));
    rt::ui::ScriptedUi ui;
    Found found;
    QTimer::singleShot(0, [&] {
        found = checkEveryClass();
        rt::ui::KeyboardBuffer::instance().push(Qt::ALT | Qt::Key_F4);
    });
    EXPECT_EQ(qvmain(), 0);
    rt::ui::KeyboardBuffer::instance().clear();
    EXPECT_TRUE(found.missing.contains(QStringLiteral("cTarvoListToolBar: ..\\graphics\\unit.bmp")))
        << found.missing.join(QStringLiteral("\n")).toStdString();
}
