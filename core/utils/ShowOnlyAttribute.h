#pragma once

/// Marks a field the authoring tools show read-only; no run-time behaviour.
struct ShowOnlyAttribute {};
