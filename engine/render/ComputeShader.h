#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3Int.h"
#include "engine/math/Vector4.h"

namespace engine {

class ComputeBuffer;
class PixelBuffer;
class RenderTexture;

/// What one kernel thread sees: the bound buffers, textures and values of its kernel.
class ComputeContext {
public:
    /// Bound buffer, or null.
    ComputeBuffer* Buffer(std::string_view name) const;
    /// Pixels of a bound texture (write distinct texels from distinct threads only), or null.
    PixelBuffer* Texture(std::string_view name) const;
    float Float(std::string_view name) const;
    int Int(std::string_view name) const;
    Vector4 Vector(std::string_view name) const;
    Matrix4x4 Matrix(std::string_view name) const;

private:
    friend class ComputeShader;
    std::map<std::string, ComputeBuffer*, std::less<>> _buffers;
    std::map<std::string, PixelBuffer*, std::less<>> _textures;
    const std::map<std::string, float, std::less<>>* _floats = nullptr;
    const std::map<std::string, Vector4, std::less<>>* _vectors = nullptr;
    const std::map<std::string, Matrix4x4, std::less<>>* _matrices = nullptr;
};

/// The C++ function of a kernel, run once per thread id.
using ComputeKernelFunction = std::function<void(const ComputeContext&, Vector3Int id)>;
/// The C++ function of a kernel run over a range of threads at once: the threads first .. first + count - 1 of the
/// dispatch in order (x fastest, then y, then z) out of `threads` per axis. A kernel written this way looks its
/// bindings and values up once per range instead of once per thread.
using ComputeKernelRangeFunction =
        std::function<void(const ComputeContext&, std::size_t first, std::size_t count, Vector3Int threads)>;

/// One kernel: its thread-group size and the C++ function run once per thread id, or once per range of threads.
struct ComputeKernel {
    std::string name;
    Vector3Int threadGroupSize{8, 8, 1};
    ComputeKernelFunction run;
    ComputeKernelRangeFunction runRange = {};  ///< used instead of run when set
};

/// A compute shader whose named kernels are C++ functions. Dispatch runs every thread of every group on the
/// job system and returns when all are done (the GPU's later completion cannot be observed on the CPU).
class ComputeShader {
public:
    /// Registers a shader under a name (replacing one of that name) and returns it.
    static std::shared_ptr<ComputeShader> Register(std::string name, std::vector<ComputeKernel> kernels);
    /// The registered shader of that name, or null.
    static std::shared_ptr<ComputeShader> Find(std::string_view name);

    /// Registers a kernel function under a name (replacing one of that name), for shader assets to name.
    static void RegisterKernelFunction(std::string name, ComputeKernelFunction function);
    /// The same for a function run over ranges of threads.
    static void RegisterKernelFunction(std::string name, ComputeKernelRangeFunction function);
    /// True when a kernel function of that name is registered.
    static bool HasKernelFunction(std::string_view name);
    /// A shader from the text of its asset:
    ///   {"kernels": [{"name": "Main", "function": "Effects/Blur", "threadGroupSize": {"x": 64, "y": 1, "z": 1}}]}
    /// Each kernel binds its name to a registered kernel function. Null, with the reason in error, on bad JSON, a
    /// kernel without a name or with a repeated one, a thread-group size below 1, or an unregistered function.
    static std::shared_ptr<ComputeShader> FromAsset(std::string name, std::string_view text, std::string& error);

    ComputeShader(std::string name, std::vector<ComputeKernel> kernels);
    /// A copy has its own bindings and values (as an instantiated shader asset).
    ComputeShader(const ComputeShader&) = default;
    ComputeShader& operator=(const ComputeShader&) = default;
    /// Shader name.
    const std::string& Name() const { return _name; }
    /// Number of kernels.
    int KernelCount() const { return static_cast<int>(_kernels.size()); }
    /// Index of a kernel; throws std::invalid_argument naming the kernel when there is none.
    int FindKernel(std::string_view name) const;
    /// True when the kernel exists.
    bool HasKernel(std::string_view name) const;
    /// Thread-group size of a kernel.
    Vector3Int GetKernelThreadGroupSizes(int kernel) const;

    /// Binds a buffer to a kernel.
    void SetBuffer(int kernel, std::string_view name, std::shared_ptr<ComputeBuffer> buffer);
    /// Binds a texture to a kernel; writing needs a random-write render texture.
    void SetTexture(int kernel, std::string_view name, std::shared_ptr<RenderTexture> texture);
    void SetFloat(std::string_view name, float value);
    void SetInt(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
    void SetBool(std::string_view name, bool value) { SetFloat(name, value ? 1.0f : 0.0f); }
    void SetVector(std::string_view name, const Vector4& value);
    void SetMatrix(std::string_view name, const Matrix4x4& value);
    /// A value as last set (0 or the zero vector when never set), as the kernels read it.
    float GetFloat(std::string_view name) const;
    Vector4 GetVector(std::string_view name) const;
    /// Runs groupsX x groupsY x groupsZ groups of the kernel; throws on a bad kernel index or negative counts,
    /// or when a bound texture cannot be written (not random-write) or a bound buffer was released. A dispatch of
    /// at most kInlineThreads threads runs on the calling thread (handing it to workers costs more than it does);
    /// larger ones run on the job system. Allocates nothing once the kernel's bindings were used.
    void Dispatch(int kernel, int groupsX, int groupsY, int groupsZ);
    /// Largest dispatch run on the calling thread.
    static constexpr std::size_t kInlineThreads = 1024;

private:
    struct Bindings {
        std::map<std::string, std::shared_ptr<ComputeBuffer>, std::less<>> buffers;
        std::map<std::string, std::shared_ptr<RenderTexture>, std::less<>> textures;
        ComputeContext context;     // what the kernel's threads see, rebuilt after a binding changes
        bool contextStale = true;
    };
    const ComputeKernel& Kernel(int index) const;

    std::string _name;
    std::vector<ComputeKernel> _kernels;
    std::vector<Bindings> _bindings;
    std::map<std::string, float, std::less<>> _floats;
    std::map<std::string, Vector4, std::less<>> _vectors;
    std::map<std::string, Matrix4x4, std::less<>> _matrices;
};

}  // namespace engine
