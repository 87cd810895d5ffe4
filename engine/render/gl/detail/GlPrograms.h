#pragma once

#include <array>
#include <string>

namespace engine::detail {

/// The GPU programs the back end draws with; engine shaders map onto one of them.
enum class GpuProgramKind { Lit, Unlit, Sprite, Text, Line, Count };

/// Uniform locations of one linked program (-1 when the program lacks the uniform).
struct GpuProgram {
    unsigned id = 0;
    int clipFromObject = -1, worldNormal = -1, mainTexST = -1;
    int color = -1, mainTex = -1, lightDir = -1, lightColor = -1, ambient = -1;
};

/// Compiles and links every program; on a failure fills error with the compiler's log and returns false.
/// Needs a current GL ES 3.1 context.
bool BuildGpuPrograms(std::array<GpuProgram, static_cast<int>(GpuProgramKind::Count)>& programs, std::string& error);

/// Compiles and links one program from stage bodies that follow the common preludes (an empty vertex body: the
/// built-in vertex stage); on a failure fills error and returns false. Needs a current GL ES 3.1 context.
bool BuildGpuProgram(const std::string& vertexMain, const std::string& fragmentMain, GpuProgram& program,
                     std::string& error);

/// Deletes the programs made by BuildGpuPrograms.
void DeleteGpuPrograms(std::array<GpuProgram, static_cast<int>(GpuProgramKind::Count)>& programs);

}  // namespace engine::detail
