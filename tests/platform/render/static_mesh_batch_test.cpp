// StaticMeshBatch: which triangles a camera is given, and when an object leaves or rejoins the
// batch.
#include <gtest/gtest.h>

#include "platform/math/matrix4x4.h"
#include "platform/render/mesh_primitives.h"
#include "platform/render/static_mesh_batch.h"

namespace {

// The instanced path's matrix: the bottom row holds the inverse squared axis scales.
struct Model {
    float m[16];
    explicit Model(const Vector3& position, const Vector3& scale = Vector3::One()) {
        const Matrix4x4 trs = Matrix4x4::TRS(position, Quaternion::Identity(), scale);
        for (int i = 0; i < 16; ++i) m[i] = trs.m[i];
        m[3] = 1 / (scale.x * scale.x);
        m[7] = 1 / (scale.y * scale.y);
        m[11] = 1 / (scale.z * scale.z);
    }
};

constexpr uint8_t kWhite[4] = {255, 255, 255, 255};

TEST(StaticMeshBatchTest, ACameraGetsOnlyTheFacesTurnedTowardsIt) {
    const auto cube = MeshPrimitives::Get(PrimitiveType::Cube);
    struct Case {
        const char* name;
        Vector3 scale;
        Vector3 eye;
        size_t faces;  // triangles drawn
    };
    const Case cases[] = {
        {"in front of one face", {1, 1, 1}, {0, 0, -5}, 2},
        {"off a corner", {1, 1, 1}, {4, 4, -4}, 6},
        {"mirrored in x, in front", {-1, 1, 1}, {0, 0, -5}, 2},
        {"mirrored, off a corner", {-2, 1, 1}, {5, 4, -4}, 6},
    };
    for (const Case& c : cases) {
        StaticMeshBatch batch;
        const Model model({0, 0, 0}, c.scale);
        const StaticMeshBatch::Entry* e = batch.Offer(1, model.m, kWhite, cube, 1);
        ASSERT_NE(e, nullptr) << c.name;
        std::vector<uint32_t> tris;
        batch.AppendTriangles(*e, c.eye, false, tris);
        ASSERT_EQ(tris.size(), c.faces * 3) << c.name;
        // Every triangle given faces the eye, and keeps the winding of an unmirrored cube.
        const auto& v = batch.Vertices();
        for (size_t t = 0; t < tris.size(); t += 3) {
            const Vector3 a = v[tris[t]].position, b = v[tris[t + 1]].position, d = v[tris[t + 2]].position;
            EXPECT_GT(Vector3::Dot(Vector3::Cross(b - a, d - a), c.eye - a), 0) << c.name;
        }
        tris.clear();
        batch.AppendTriangles(*e, c.eye, true, tris);
        EXPECT_EQ(tris.size(), cube->indices.size()) << c.name << ": double-sided";
    }
}

TEST(StaticMeshBatchTest, VerticesAreInWorldSpaceWithNormalsOfTheScaledShape) {
    StaticMeshBatch batch;
    const Model model({10, 0, 0}, {4, 1, 1});
    const auto sphere = MeshPrimitives::Get(PrimitiveType::Sphere, 3);
    ASSERT_NE(batch.Offer(7, model.m, kWhite, sphere, 1), nullptr);
    const auto& v = batch.Vertices();
    ASSERT_EQ(v.size(), sphere->vertices.size());
    for (size_t i = 0; i < v.size(); ++i) {
        const Vector3 p = sphere->vertices[i], n = sphere->normals[i];
        EXPECT_NEAR(v[i].position.x, 10 + 4 * p.x, 1e-4f);
        // A sphere stretched along x: normals lean towards the y-z plane (divided by the scale).
        const Vector3 expected = Vector3{n.x / 4, n.y, n.z}.Normalized();
        EXPECT_NEAR(Vector3::Dot(v[i].normal, expected), 1, 1e-4f);
    }
}

TEST(StaticMeshBatchTest, AMovingObjectIsDrawnOnItsOwnUntilItKeepsStill) {
    StaticMeshBatch batch;
    const auto cube = MeshPrimitives::Get(PrimitiveType::Cube);
    int64_t frame = 1;
    ASSERT_NE(batch.Offer(1, Model({0, 0, 0}).m, kWhite, cube, frame), nullptr);
    // It moves: out of the batch at once, and while it keeps moving.
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(batch.Offer(1, Model({float(i), 0, 0}).m, kWhite, cube, ++frame), nullptr) << i;
    // A new colour counts as a change too.
    const uint8_t red[4] = {255, 0, 0, 255};
    EXPECT_EQ(batch.Offer(1, Model({5, 0, 0}).m, red, cube, ++frame), nullptr);
    const int64_t still = frame;
    const StaticMeshBatch::Entry* back = nullptr;
    while (!back && frame < still + 100) back = batch.Offer(1, Model({5, 0, 0}).m, red, cube, ++frame);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(frame - still, 30);
    batch.Maintain(frame);  // the first copy is garbage now and gets packed away
    ASSERT_EQ(batch.Vertices().size(), cube->vertices.size());
    EXPECT_NEAR(batch.Vertices()[0].position.x, 5 + cube->vertices[0].x, 1e-5f);
    EXPECT_EQ(batch.Vertices()[0].color[1], 0);
    EXPECT_EQ(batch.FirstChanged(), 0u);
}

// The renderer's batch of moving meshes takes an object wherever it is each frame, and its arrays
// hold only the latest copies once packed.
TEST(StaticMeshBatchTest, ABatchWithNoStillFramesPlacesAMovingObjectWhereItIs) {
    StaticMeshBatch moving(0, 60);
    const auto cube = MeshPrimitives::Get(PrimitiveType::Cube);
    moving.Offer(9, Model({-5, 0, 0}).m, kWhite, cube, 1);  // keeps still in front of the other
    for (int64_t frame = 1; frame <= 10; ++frame) {
        const float x = static_cast<float>(frame);
        moving.MarkUploaded();
        moving.Offer(9, Model({-5, 0, 0}).m, kWhite, cube, frame);
        // Mirrored every other frame: the faces must keep turning the right way.
        const Vector3 scale{frame % 2 ? -1.0f : 1.0f, 1, 1};
        const StaticMeshBatch::Entry* e = moving.Offer(1, Model({x, 0, 0}, scale).m, kWhite, cube, frame);
        ASSERT_NE(e, nullptr) << frame;
        moving.Maintain(frame);
        std::vector<uint32_t> tris;
        moving.AppendTriangles(*e, {x, 0, -5}, false, tris);
        ASSERT_EQ(tris.size(), 6u) << frame << ": the face turned to the eye";
        for (uint32_t i : tris) EXPECT_NEAR(moving.Vertices()[i].position.z, -0.5f, 1e-5f) << frame;
        EXPECT_NEAR(moving.Vertices()[tris[0]].position.x, x, 0.5f + 1e-5f) << frame;
        EXPECT_LE(moving.Vertices().size(), 3 * cube->vertices.size()) << frame << ": old copies are packed away";
        if (frame > 1) {
            EXPECT_GE(moving.FirstChanged(), cube->vertices.size()) << frame << ": the still one is not sent again";
        }
    }
    // Unseen for 60 frames, it is dropped.
    moving.Offer(2, Model({0, 0, 0}).m, kWhite, cube, 71);
    moving.Maintain(71);
    EXPECT_EQ(moving.Vertices().size(), cube->vertices.size());
}

TEST(StaticMeshBatchTest, UnseenObjectsAreForgottenAndNewOnesAppended) {
    StaticMeshBatch batch;
    const auto cube = MeshPrimitives::Get(PrimitiveType::Cube);
    batch.Offer(1, Model({0, 0, 0}).m, kWhite, cube, 1);
    batch.Maintain(1);
    batch.MarkUploaded();
    batch.Offer(2, Model({3, 0, 0}).m, kWhite, cube, 2);
    EXPECT_EQ(batch.FirstChanged(), cube->vertices.size());  // only the new object to upload
    // Object 1 stays out of sight for 1800 frames (half a minute at 60 fps): it is dropped.
    for (int64_t f = 3; f <= 1803; ++f) batch.Offer(2, Model({3, 0, 0}).m, kWhite, cube, f);
    batch.Maintain(1803);
    ASSERT_EQ(batch.Vertices().size(), cube->vertices.size());
    EXPECT_NEAR(batch.Vertices()[0].position.x, 3 + cube->vertices[0].x, 1e-5f);
    EXPECT_EQ(batch.Offer(3, Model({0, 0, 0}).m, kWhite, nullptr, 1804), nullptr);  // no mesh
}

}  // namespace
