#pragma once

namespace Voq::Samples {

/// Registers the framework samples' component types for content; the app and tests call it once.
void RegisterVrSamplesComponents();

}  // namespace Voq::Samples
