#pragma once

namespace engine {

/// Registers the UI component types and their serialized fields with the component registry (idempotent). Content
/// that names UI components needs this called once at start-up, as static registration alone may be dropped by the
/// linker.
void RegisterUiComponents();

}  // namespace engine
