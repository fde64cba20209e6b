"""The town's places, each built from the generated models (worksite_content.models) and primitives."""
