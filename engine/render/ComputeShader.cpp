/*
 * Runs compute kernels as C++ functions on the CPU. Kernel functions are registered by name first;
 * FromAsset then builds a shader from JSON by looking those names up, or Register stores a shader
 * built from ready kernels for Find. Buffers and textures are bound per kernel, while floats,
 * vectors and matrices belong to the whole shader. Dispatch checks the bindings, fills the
 * kernel's ComputeContext and runs every thread index, inline or through the job system, returning
 * when all are done.
 */
#include "engine/render/ComputeShader.h"

#include <set>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/jobs/JobSystem.h"
#include "engine/render/ComputeBuffer.h"
#include "engine/render/RenderTexture.h"

namespace engine {

namespace {
// A function-local static is built on first use, so registration during static initialisation
// elsewhere finds a ready map. std::less<> allows lookups by string_view without making a string.
std::map<std::string, std::shared_ptr<ComputeShader>, std::less<>>& Registry() {
    static std::map<std::string, std::shared_ptr<ComputeShader>, std::less<>> shaders;
    return shaders;
}
std::map<std::string, ComputeKernelFunction, std::less<>>& KernelFunctions() {
    static std::map<std::string, ComputeKernelFunction, std::less<>> functions;
    return functions;
}
// Functions that take a whole range of thread indices, as against one index per call in
// KernelFunctions. A name lives in just one of the two maps.
std::map<std::string, ComputeKernelRangeFunction, std::less<>>& KernelRangeFunctions() {
    static std::map<std::string, ComputeKernelRangeFunction, std::less<>> functions;
    return functions;
}
// Sets a named value, allocating only for a name not set before.
template <class Map, class T>
void Put(Map& map, std::string_view name, const T& value) {
    if (const auto it = map.find(name); it != map.end())
        it->second = value;
    else
        map.emplace(std::string(name), value);
}
template <class Map, class T>
T Lookup(const Map* map, std::string_view name, T fallback) {
    // The context reaches its value maps through pointers; a null one reads as if no value were
    // set.
    if (!map) return fallback;
    const auto it = map->find(name);
    return it == map->end() ? fallback : it->second;
}
}  // namespace

ComputeBuffer* ComputeContext::Buffer(std::string_view name) const {
    // The cast makes the fallback type ComputeBuffer*; a bare nullptr would deduce the wrong T.
    return Lookup(&_buffers, name, static_cast<ComputeBuffer*>(nullptr));
}
PixelBuffer* ComputeContext::Texture(std::string_view name) const {
    return Lookup(&_textures, name, static_cast<PixelBuffer*>(nullptr));
}
float ComputeContext::Float(std::string_view name) const { return Lookup(_floats, name, 0.0f); }
// Integers are read from the float map: fractions are cut towards zero (2.9 gives 2), and whole
// numbers beyond 16777216 may not be exact.
int ComputeContext::Int(std::string_view name) const { return static_cast<int>(Float(name)); }
Vector4 ComputeContext::Vector(std::string_view name) const { return Lookup(_vectors, name, Vector4(0, 0, 0, 0)); }
Matrix4x4 ComputeContext::Matrix(std::string_view name) const { return Lookup(_matrices, name, Matrix4x4::Identity()); }

std::shared_ptr<ComputeShader> ComputeShader::Register(std::string name, std::vector<ComputeKernel> kernels) {
    // The name is copied here because it is still needed as the key below.
    auto shader = std::make_shared<ComputeShader>(name, std::move(kernels));
    // Registering a name again replaces the entry; holders of the earlier shader keep theirs.
    Registry()[std::move(name)] = shader;
    return shader;
}

std::shared_ptr<ComputeShader> ComputeShader::Find(std::string_view name) {
    const auto it = Registry().find(name);
    return it == Registry().end() ? nullptr : it->second;
}

void ComputeShader::RegisterKernelFunction(std::string name, ComputeKernelFunction function) {
    // Dropping the name from the other map makes the latest registration win, since FromAsset
    // searches the single-index map first. It must happen before name is moved away.
    KernelRangeFunctions().erase(name);
    KernelFunctions().insert_or_assign(std::move(name), std::move(function));
}

void ComputeShader::RegisterKernelFunction(std::string name, ComputeKernelRangeFunction function) {
    KernelFunctions().erase(name);
    KernelRangeFunctions().insert_or_assign(std::move(name), std::move(function));
}

bool ComputeShader::HasKernelFunction(std::string_view name) {
    return KernelFunctions().contains(name) || KernelRangeFunctions().contains(name);
}

// Returns null and sets error at the first problem, so no partly built shader gets out. The
// functions an asset names must be registered before this call.
std::shared_ptr<ComputeShader> ComputeShader::FromAsset(std::string name, std::string_view text, std::string& error) {
    // The last argument turns parse exceptions off; bad text gives a discarded value instead.
    const auto document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        error = "not a JSON object";
        return nullptr;
    }
    const auto kernelsIt = document.find("kernels");
    if (kernelsIt == document.end() || !kernelsIt->is_array()) {
        error = "\"kernels\" is missing or not an array";
        return nullptr;
    }
    std::vector<ComputeKernel> kernels;
    std::set<std::string, std::less<>> names;
    for (const auto& entry : *kernelsIt) {
        // Yields an empty string for a missing key, a value that is no string or an entry that is
        // no object. Such an entry therefore stops at the name check, and the code below it can
        // rely on an object.
        const auto stringAt = [&](const char* key) -> std::string {
            const auto it = entry.is_object() ? entry.find(key) : entry.end();
            return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
        };
        ComputeKernel kernel;
        kernel.name = stringAt("name");
        if (kernel.name.empty()) {
            error = "a kernel has no name";
            return nullptr;
        }
        // FindKernel returns the first match, so a second kernel of the same name could not be
        // reached by name.
        if (!names.insert(kernel.name).second) {
            error = "kernel \"" + kernel.name + "\" is listed twice";
            return nullptr;
        }
        const std::string function = stringAt("function");
        if (const auto found = KernelFunctions().find(function); found != KernelFunctions().end()) {
            // The function is copied into the kernel, so registering another under this name later
            // does not change shaders already built.
            kernel.run = found->second;
        } else if (const auto range = KernelRangeFunctions().find(function); range != KernelRangeFunctions().end()) {
            kernel.runRange = range->second;
        } else {
            error = "kernel \"" + kernel.name + "\" names the unregistered function \"" + function + "\"";
            return nullptr;
        }
        // Axes the asset leaves out stay at 1: {"x": 8} gives 8, 1, 1.
        kernel.threadGroupSize = Vector3Int(1, 1, 1);
        if (const auto size = entry.find("threadGroupSize"); size != entry.end()) {
            int* axes[] = {&kernel.threadGroupSize.x, &kernel.threadGroupSize.y, &kernel.threadGroupSize.z};
            const char* keys[] = {"x", "y", "z"};
            for (int i = 0; i < 3; ++i) {
                const auto axis = size->is_object() ? size->find(keys[i]) : size->end();
                if (axis == size->end()) continue;
                // The type is tested first because get would throw on a string, and the range is
                // tested as long long so that a huge number is refused before it is narrowed to
                // int.
                if (!axis->is_number_integer() || axis->get<long long>() < 1 || axis->get<long long>() > 1024) {
                    error = "kernel \"" + kernel.name + "\" has a thread-group size outside 1..1024";
                    return nullptr;
                }
                *axes[i] = axis->get<int>();
            }
        }
        kernels.push_back(std::move(kernel));
    }
    return std::make_shared<ComputeShader>(std::move(name), std::move(kernels));
}

// _bindings takes its size from the member _kernels, not from the moved-from parameter, so
// _kernels must be declared before it. There is one set of bindings per kernel, under the same
// index.
ComputeShader::ComputeShader(std::string name, std::vector<ComputeKernel> kernels)
    : _name(std::move(name)), _kernels(std::move(kernels)), _bindings(_kernels.size()) {}

int ComputeShader::FindKernel(std::string_view name) const {
    for (std::size_t i = 0; i < _kernels.size(); ++i)
        if (_kernels[i].name == name) return static_cast<int>(i);
    // An unknown name throws; HasKernel asks the same question without throwing.
    throw std::invalid_argument("Compute shader \"" + _name + "\" has no kernel \"" + std::string(name) + "\"");
}

bool ComputeShader::HasKernel(std::string_view name) const {
    for (const auto& k : _kernels)
        if (k.name == name) return true;
    return false;
}

const ComputeKernel& ComputeShader::Kernel(int index) const {
    if (index < 0 || index >= static_cast<int>(_kernels.size()))
        throw std::out_of_range("Compute shader \"" + _name + "\" has no kernel " + std::to_string(index));
    return _kernels[index];
}

Vector3Int ComputeShader::GetKernelThreadGroupSizes(int kernel) const { return Kernel(kernel).threadGroupSize; }

void ComputeShader::SetBuffer(int kernel, std::string_view name, std::shared_ptr<ComputeBuffer> buffer) {
    // Called for its range check alone: it throws before a bad index reaches _bindings.
    Kernel(kernel);
    Put(_bindings[kernel].buffers, name, std::move(buffer));
    // The context holds raw pointers taken from these bindings, so the next dispatch must rebuild
    // it.
    _bindings[kernel].contextStale = true;
}
void ComputeShader::SetTexture(int kernel, std::string_view name, std::shared_ptr<RenderTexture> texture) {
    Kernel(kernel);
    Put(_bindings[kernel].textures, name, std::move(texture));
    _bindings[kernel].contextStale = true;
}
void ComputeShader::SetFloat(std::string_view name, float value) { Put(_floats, name, value); }
void ComputeShader::SetVector(std::string_view name, const Vector4& value) { Put(_vectors, name, value); }
void ComputeShader::SetMatrix(std::string_view name, const Matrix4x4& value) { Put(_matrices, name, value); }

float ComputeShader::GetFloat(std::string_view name) const { return Lookup(&_floats, name, 0.0f); }
Vector4 ComputeShader::GetVector(std::string_view name) const { return Lookup(&_vectors, name, Vector4(0, 0, 0, 0)); }

// Everything that can be refused is checked before the first kernel call, so a bad binding never
// leaves a half-written result.
void ComputeShader::Dispatch(int kernelIndex, int groupsX, int groupsY, int groupsZ) {
    const ComputeKernel& kernel = Kernel(kernelIndex);
    if (groupsX < 0 || groupsY < 0 || groupsZ < 0)
        throw std::invalid_argument("ComputeShader.Dispatch group counts must not be negative");
    // A kernel without a function does nothing, and its bindings are not checked.
    if (!kernel.run && !kernel.runRange) return;
    Bindings& bindings = _bindings[kernelIndex];
    // Repeated at every dispatch because a buffer can be released after it was bound.
    for (const auto& [name, buffer] : bindings.buffers)
        if (!buffer || !buffer->IsValid())
            throw std::runtime_error("Compute kernel \"" + kernel.name + "\": buffer \"" + name +
                                     "\" is missing or released");
    for (const auto& [name, texture] : bindings.textures) {
        if (IsNullOrDestroyed(texture))
            throw std::runtime_error("Compute kernel \"" + kernel.name + "\": texture \"" + name + "\" is missing");
        if (!texture->EnableRandomWrite())
            throw std::runtime_error("Compute kernel \"" + kernel.name + "\": texture \"" + name +
                                     "\" needs random write enabled before it is created");
    }
    ComputeContext& context = bindings.context;
    // Rebuilding the name maps only after a binding changed spares repeated dispatches the
    // allocations. The raw buffer pointers stay valid because the bindings hold the shared ones.
    if (bindings.contextStale) {
        context._buffers.clear();
        for (const auto& [name, buffer] : bindings.buffers) context._buffers.emplace(name, buffer.get());
        context._textures.clear();
        // Only the name is entered; the pixel pointer is filled in below.
        for (const auto& [name, texture] : bindings.textures) context._textures.emplace(name, nullptr);
        bindings.contextStale = false;
    }
    // The values are read where they live (a copied shader has its own), the textures' pixels are taken for
    // writing at every dispatch, on the main thread, before any worker writes.
    context._floats = &_floats;
    context._vectors = &_vectors;
    context._matrices = &_matrices;
    // find cannot miss here: the context was rebuilt from these same names after the last binding
    // change.
    for (const auto& [name, texture] : bindings.textures) context._textures.find(name)->second = &texture->EditPixels();

    const Vector3Int size = kernel.threadGroupSize;
    // Widened before multiplying so the products are not computed in int. 4 x 4 x 1 groups of 8 x
    // 8 x 1 threads give tx = 32, ty = 32, tz = 1 and 1024 threads in total.
    const std::size_t tx = static_cast<std::size_t>(groupsX) * size.x, ty = static_cast<std::size_t>(groupsY) * size.y,
                      tz = static_cast<std::size_t>(groupsZ) * size.z;
    const std::size_t total = tx * ty * tz;
    // A group count of 0 on one axis is allowed and runs no thread.
    if (total == 0) return;
    const Vector3Int threads(static_cast<int>(tx), static_cast<int>(ty), static_cast<int>(tz));
    const auto runRange = [&](std::size_t first, std::size_t count) {
        if (kernel.runRange) {
            kernel.runRange(context, first, count, threads);
            return;
        }
        // Turns the flat index into x, y, z with x running fastest. With tx = ty = 32, index 1100
        // becomes (12, 2, 1): 1100 % 32, 34 % 32 and 1100 / 1024.
        for (std::size_t i = first; i < first + count; ++i)
            kernel.run(context, Vector3Int(static_cast<int>(i % tx), static_cast<int>((i / tx) % ty),
                                           static_cast<int>(i / (tx * ty))));
    };
    // Small dispatches run on the calling thread and avoid the cost of scheduling.
    if (total <= kInlineThreads) {
        runRange(0, total);
        return;
    }
    // Complete waits for every batch, which the lambda needs: it refers to locals of this call and
    // to the shared context. Batches may run at the same time and in no fixed order, so a kernel
    // must not depend on another thread index having finished.
    JobSystem::ScheduleParallelForBatch(total, runRange).Complete();
}

}  // namespace engine
