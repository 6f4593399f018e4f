// Values: serialisation, value types and system services.
