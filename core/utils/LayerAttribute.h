#pragma once

/// Marks an int field that holds a layer number, for the authoring tools; no run-time behaviour.
struct LayerAttribute {};
