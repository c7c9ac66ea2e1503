-- Hash of the KOVRA_USER role password. The password comes from the
-- deployment settings through apply.sh, which hands it to this session as the
-- startup setting kovra.nova_senha_papel: it never stands in a statement or on
-- a command line, and only its bcrypt hash is stored.

DO $$
BEGIN
    IF coalesce(current_setting('kovra.nova_senha_papel', true), '') = '' THEN
        RAISE EXCEPTION 'the KOVRA_USER role password was not handed to this session';
    END IF;
END
$$;

INSERT INTO kovra.senha_papel (papel, hash)
VALUES ('KOVRA_USER', pgcrypto.crypt(current_setting('kovra.nova_senha_papel'), pgcrypto.gen_salt('bf', 8)))
ON CONFLICT (papel) DO UPDATE SET hash = excluded.hash;

SET kovra.nova_senha_papel = '';
