#include "session/Configuration.h"
#include "theme/StartUp.h"

#include <QTemporaryFile>

#include <gtest/gtest.h>

namespace yorvex {
namespace {

TEST(SceneGraph, EmulatedOpenGlGetsTheSoftwareSceneGraphUnlessTheSettingSaysOtherwise)
{
    struct Case {
        SceneGraph setting;
        const char* renderer;
        SceneGraph chosen;
    };
    const Case cases[] = {
        {SceneGraph::Automatic, "llvmpipe (LLVM 15.0.6, 256 bits)", SceneGraph::Software},
        {SceneGraph::Automatic, "softpipe", SceneGraph::Software},
        {SceneGraph::Automatic, "Mesa Software Rasterizer", SceneGraph::Software},
        {SceneGraph::Automatic, "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", SceneGraph::OpenGL},
        {SceneGraph::Automatic, "AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6)", SceneGraph::OpenGL},
        {SceneGraph::OpenGL, "llvmpipe (LLVM 15.0.6, 256 bits)", SceneGraph::OpenGL},
        {SceneGraph::Software, "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", SceneGraph::Software},
        // Without OpenGL, Qt Quick's OpenGL scene graph would end the program, whatever the setting.
        {SceneGraph::OpenGL, "", SceneGraph::Software},
        {SceneGraph::Automatic, "", SceneGraph::Software},
    };
    for (const Case& test : cases)
        EXPECT_EQ(chooseSceneGraph(test.setting, QString(test.renderer)), test.chosen) << test.renderer;

    EXPECT_EQ(sceneGraphNamed(u"software"), SceneGraph::Software);
    EXPECT_EQ(sceneGraphNamed(u"opengl"), SceneGraph::OpenGL);
    EXPECT_EQ(sceneGraphNamed(u"automatic"), SceneGraph::Automatic);
}

TEST(SceneGraph, TheOpenGlDriverIsLoadedOnlyWhereItsAnswerCouldChangeTheChoice)
{
    EXPECT_FALSE(needsOpenGlRenderer(SceneGraph::Automatic, false));
    EXPECT_TRUE(needsOpenGlRenderer(SceneGraph::Automatic, true));
    EXPECT_FALSE(needsOpenGlRenderer(SceneGraph::Software, true));
    EXPECT_TRUE(needsOpenGlRenderer(SceneGraph::OpenGL, false));
}

TEST(SceneGraph, TheSettingIsReadFromTheFileAndAStrayValueIsRefused)
{
    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    file.write("YORVEX_SCENE_GRAPH=opengl\n");
    file.flush();
    EXPECT_EQ(Configuration::load(file.fileName()).sceneGraph, "opengl");
    EXPECT_EQ(Configuration{}.sceneGraph, "automatic");

    qputenv("YORVEX_SCENE_GRAPH", "vulkan");
    EXPECT_THROW(Configuration::load(file.fileName()), ConfigurationError);
    qunsetenv("YORVEX_SCENE_GRAPH");
}

} // namespace
} // namespace yorvex
