// The model loader on hostile glTF files: the first byte picks a text ".gltf" or a binary ".glb" file, the rest is
// the file, written beside a small buffer file ("Bin/b.bin") that a file may name. A loaded model's meshes are
// walked and its animation curves sampled across and outside their keys. The size cap is lowered so a file naming
// a big buffer is refused quickly, as a big real one would be at the default cap.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "engine/animation/AnimationClip.h"
#include "engine/io/Files.h"
#include "engine/render/Mesh.h"
#include "engine/render/Model.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path& folder = []() -> const std::filesystem::path& {
        const auto& scratch = fuzz::ScratchFolder("model_loader");
        engine::Model::SetMaxFileBytes(1024 * 1024);
        engine::Files::CreateDirectories(scratch / "Bin");
        engine::Files::WriteAllText(scratch / "Bin" / "b.bin", std::string(64, '\x3f'));
        return scratch;
    }();
    if (size == 0) return 0;
    const auto file = folder / ((data[0] & 1) ? "Fuzz.glb" : "Fuzz.gltf");
    engine::Files::WriteAllText(file, std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
    std::string error;
    const auto model = engine::Model::Load(file, "Meshes/Fuzz", error);
    if (model) {
        for (const auto& entry : model->Meshes()) {
            const auto& vertices = entry.mesh->Vertices();
            for (int s = 0; s < entry.mesh->SubMeshCount(); ++s)
                for (const int index : entry.mesh->GetTriangles(s))
                    if (index < 0 || static_cast<std::size_t>(index) >= vertices.size()) __builtin_trap();
        }
        const float times[] = {-1.0f, 0.0f, 0.25f, 0.5f, 1.0f, 1e9f, std::numeric_limits<float>::quiet_NaN()};
        for (const auto& clip : model->Animations())
            for (const auto& curve : clip->Curves()) {
                if (!curve.IsValid()) __builtin_trap();  // the loader refuses such curves
                for (const float t : times) (void)curve.Sample(t * clip->Length());
            }
    } else if (error.empty()) {
        __builtin_trap();  // a refusal always says why
    }
    std::filesystem::remove(file);
    return 0;
}
